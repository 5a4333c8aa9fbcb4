// The look shared by the pages of the design dialog: inputs stand in white
// group panels under a header strip (white bold caption on RGB 51, 102, 153);
// results and messages stand on light grey (RGB 241, 241, 241).
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QScrollArea;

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

// A message panel: a light grey scroll box (objectName boxName) holding an
// HTML label (objectName labelName) with the initial text.  The label wraps
// its lines and grows with its text; the box scrolls.
QScrollArea* CreateMessagePanel(QWidget* parent, const QString& boxName, const QString& labelName,
                                const QString& initialText, THtmlLabel** label);

}  // namespace velmora
