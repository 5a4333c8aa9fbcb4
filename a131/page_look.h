// The look shared by the pages of the design dialog: inputs stand in white
// group panels under a header strip (white bold caption on RGB 51, 102, 153);
// results and messages stand on light grey (RGB 241, 241, 241).
#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>

class QLabel;

namespace velmora {

class THtmlLabel;

inline const QColor kGroupHeaderColor(51, 102, 153);
inline const QColor kResultBackground(241, 241, 241);  // 15856113 as a colour number

// A white panel with a header strip.  Controls go onto Body (which has no
// layout of its own: give it one or place the controls).
class TGroupPanel : public QFrame {
    Q_OBJECT

public:
    explicit TGroupPanel(const QString& caption, QWidget* parent = nullptr);

    QLabel* Header = nullptr;
    QWidget* Body = nullptr;
};

// A message panel: a light grey scroll box holding an HTML label that wraps
// its lines.  Where it stands, it keeps its place while hidden (a page's
// messages come and go without moving the inputs around it).  Under a page's
// body it grows with its text (GrowWithText); elsewhere it takes the height
// its layout gives it.  Beyond that height it scrolls.
class TMessagePanel : public QScrollArea {
    Q_OBJECT

public:
    explicit TMessagePanel(QWidget* parent = nullptr);

    // The panel stands under rest on page: it is at least minHeight high and
    // grows with its text up to share of the page's height, taking only room
    // that rest does not need (rest keeps at least its size hint, so
    // nothing in it moves or is squeezed).  Hidden, it keeps its place at
    // minHeight.
    void GrowWithText(QWidget* page, QWidget* rest, int minHeight, double share);
    // The height the text needs at the panel's present width (frame included).
    int TextHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Fit();
    void FitLater();

    QPointer<QWidget> FPage;
    QPointer<QWidget> FRest;
    int FMinHeight = 0;
    double FShare = 0;
    bool FFitQueued = false;
};

// A message panel (objectName boxName) holding an HTML label (objectName
// labelName) with the initial text.
TMessagePanel* CreateMessagePanel(QWidget* parent, const QString& boxName, const QString& labelName,
                                  const QString& initialText, THtmlLabel** label);

}  // namespace velmora
