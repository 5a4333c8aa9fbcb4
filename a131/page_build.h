// Small helpers for building the pages of the design dialog.
#pragma once

#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace velmora {

class TEditFloat;

// A caption label for control (objectName "lbl" + the control's name, buddy
// control); showControl shows or hides both together.
QLabel* captionFor(QWidget* control, const QString& text, QWidget* parent);

// Shows or hides the control named name under root together with its caption
// label (captionFor) and, for an input frame's edit, nothing else.
void showControl(QWidget* root, const QString& name, bool on);

// Sets the background of a numeric edit (a page's own colour rule, applied
// after the edit's limit colours); the text colour stays as it is.
void setEditBackground(TEditFloat* edit, const QColor& colour);

// A date format of the locale with four-digit years.
QString fourDigitYears(QString format);

// v in fixed notation with `decimals` places, right-aligned in `width`
// characters, with the locale's decimal separator (as Format("%W.Df")).
QString fixedText(double v, int width, int decimals);

}  // namespace velmora
