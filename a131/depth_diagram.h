// The depth diagrams of the clarifier geometry page: a drawn cross-section of
// the basin with its depth zones, and beside it the zone captions with the
// value labels that the page's refresher fills.
#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

namespace velmora {

class TDepthDiagram : public QWidget {
    Q_OBJECT

public:
    enum Shape { Round, Funnel, Rectangular };

    explicit TDepthDiagram(Shape shape, QWidget* parent = nullptr);

    // Adds a zone caption (HTML) with its value label named valueName (help
    // context help, 0 none); returns the value label.
    QLabel* AddZone(const QString& caption, const QString& valueName, int help = 0);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Shape FShape;
    QGridLayout* FGrid = nullptr;
    int FRows = 0;
};

}  // namespace velmora
