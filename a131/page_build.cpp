/*
 * Builds caption labels named "lbl" plus the control's name, so showControl can find a control and
 * its caption by that one name and show or hide both. Also sets an edit's background colour,
 * widens a date format's years, and renders fixed-point text in the dialog's locale format.
 */
#include "a131/page_build.h"

#include "a131/design_dialog.h"
#include "core/number_format.h"
#include "shell/edit_float.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace velmora {

QLabel* captionFor(QWidget* control, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lbl") + control->objectName());
    label->setBuddy(control);
    return label;
}

void showControl(QWidget* root, const QString& name, bool on)
{
    if (!root) return;
    // The root itself may be the control; the caption is sought under root only.
    QWidget* control = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    if (!control) return;
    control->setVisible(on);
    if (auto* label = root->findChild<QLabel*>(QStringLiteral("lbl") + name)) label->setVisible(on);
}

void setEditBackground(TEditFloat* edit, const QColor& colour)
{
    if (!edit) return;
    QPalette p = edit->palette();
    // Only the Base role changes, so the text colour stays.
    p.setColor(QPalette::Base, colour);
    edit->setPalette(p);
}

QString fourDigitYears(QString format)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    // Every run of y's becomes four: "dd.MM.yy" gives "dd.MM.yyyy", and "yyyy" stays "yyyy".
    return format.replace(years, QStringLiteral("yyyy"));
}

QString fixedText(double v, int width, int decimals)
{
    return QString::fromStdString(formatFixed(v, width, decimals, TA131Dlg::LocaleFormat()));
}

}  // namespace velmora
