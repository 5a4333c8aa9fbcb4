/*
 * Builds the input frames' child widgets at fixed pixel positions. The base constructor places the
 * prompt, edit and unit label on one line at lineTop. Each derived constructor then adjusts
 * positions and calls LayoutLines, which stretches the HTML lines to the frame's width. Every
 * resize event runs LayoutLines again, so those lines keep following the frame.
 */
#include "shell/var_frame.h"

#include <QPalette>

namespace velmora {

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);

// Only the WindowText role of a copy of the widget's palette changes, so the widget keeps its
// other colours.
void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

}  // namespace

TVarFrameBase::TVarFrameBase(QWidget* AOwner, int height, int lineTop) : QFrame(AOwner)
{
    QFont f = font();
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    // The width is always 180; the height comes from the subclass (36 for TVarFrame2, 55 for
    // TVarFrame3).
    resize(180, height);

    FBezeichnung = new THtmlLabel(this);
    FBezeichnung->setObjectName(QStringLiteral("FBezeichnung"));
    FBezeichnung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FBezeichnung->SetHTMLText(QStringLiteral("Bezeichnung"));

    Edit = new TEditFloat(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setGeometry(62, lineTop, 61, 17);

    FPrompt = new QLabel(QStringLiteral("Prompt"), this);
    FPrompt->setObjectName(QStringLiteral("FPrompt"));
    FPrompt->setGeometry(0, lineTop, 60, 17);
    FPrompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FPrompt->setTextFormat(Qt::PlainText);  // a plain label: its caption is shown as written
    setTextColor(FPrompt, kMaroon);

    FEinheit = new THtmlLabel(this);
    FEinheit->setObjectName(QStringLiteral("FEinheit"));
    FEinheit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FEinheit->setGeometry(126, lineTop, 46, 19);
    FEinheit->SetAutoWidth(true);
    FEinheit->SetHTMLText(QStringLiteral("Einheit"));
}

void TVarFrameBase::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // A virtual call, so a TVarFrame3 also lays out its hint line.
    LayoutLines();
}

void TVarFrameBase::LayoutLines()
{
    FBezeichnung->setGeometry(0, 0, width(), 17);
}

TVarFrame2::TVarFrame2(QWidget* AOwner) : TVarFrameBase(AOwner, 36, 18)
{
    FEinheit->move(126, 17);
    // Called here because while the base constructor runs, only the base LayoutLines can be
    // reached.
    LayoutLines();
}

TVarFrame3::TVarFrame3(QWidget* AOwner) : TVarFrameBase(AOwner, 55, 35)
{
    FHinweis = new THtmlLabel(this);
    FHinweis->setObjectName(QStringLiteral("FHinweis"));
    FHinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(FHinweis, kNavy);
    FHinweis->SetHTMLText(QStringLiteral("Hinweis"));
    FEinheit->resize(48, 19);
    FEinheit->SetAutoWidth(true);
    LayoutLines();
}

void TVarFrame3::LayoutLines()
{
    TVarFrameBase::LayoutLines();
    // FHinweis starts as nullptr, so a layout that runs before it is created skips the hint line.
    if (FHinweis) FHinweis->setGeometry(0, 17, width(), 17);
}

void TVarFrame3::SetLimits(const QString& aText, long double aMin, long double aLo, long double aHi,
                           long double aMax, int Decimals)
{
    Edit->SetLimits(aMin, aLo, aHi, aMax, Decimals);
    FHinweis->SetHTMLText(aText);
}

}  // namespace velmora
