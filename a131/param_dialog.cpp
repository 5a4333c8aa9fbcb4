/*
 * Builds a two-page parameter dialog whose numeric inputs are generated from the static ParamRows
 * table. Each row becomes one frame. Its edit is appended to FEdits in table order, so index i of
 * the table is index i of FEdits, and FormShow, btnSetStandardClick and BtnOKClick all rely on
 * that. Showing the dialog loads the edits from DlgData through the rows' member pointers. OK
 * first confirms the focused edit, then writes every edit back, then writes the FixedValues
 * entries, and accepts. Page buttons move through the stacked pages, and Escape in any edit is
 * caught by the event filter to cancel.
 */
#include "a131/param_dialog.h"

#include "a131/page_look.h"
#include "shell/edit_float.h"
#include "shell/var_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Must equal the context given to every QT_TRANSLATE_NOOP in this file; tx translates with it, and
// a different string would leave the texts untranslated.
const char* const kContext = "velmora::TA131Par";

// Indexed by the rows' Page field; the constructor builds one page for each of these two entries.
// The leading space is part of the translation key.
const char* const kPageTitles[] = {
    QT_TRANSLATE_NOOP("velmora::TA131Par", " CSB-Fraktionen"),
    QT_TRANSLATE_NOOP("velmora::TA131Par", " Stickstoff- und Phosphor-Inkorporation"),
};

// Null or empty text gives an empty string instead of a lookup, so rows with "" as caption or
// prompt show nothing there.
QString tx(const char* text)
{
    return text && *text ? QCoreApplication::translate(kContext, text) : QString();
}

// Geometry of the frames: a wide prompt (the two solids fractions carry
// "ohne / mit Vorklärung"), the edit and the unit after it.
constexpr int kFrameHeight = 58;
// The line of prompt, edit and unit sits this far below the frame's top, under the caption.
constexpr int kLineTop = 36;
constexpr int kPromptWidth = 190;
// Prompt width plus a 4 px gap: 190 + 4 = 194.
constexpr int kEditLeft = 194;
// Edit left plus the edit width of 61 set in the constructor plus 4: 194 + 61 + 4 = 259.
constexpr int kUnitLeft = 259;
constexpr int kFrameWidth = 500;

}  // namespace

// The order of this table fixes the order of FEdits; a row inserted here moves the index of every
// edit after it.
const std::vector<TParamRow>& TA131Par::ParamRows()
{
    // Function-local static, built once on the first call and shared by all dialogs.
    static const std::vector<TParamRow> rows = {
        {"edfCSBi", 0, QT_TRANSLATE_NOOP("velmora::TA131Par", "Gelöste inerte CSB-Fraktion im Zulauf Belebung (f<sub>S</sub>)"),
         "", &TParam::fCSB_i, "", 0.05, 0.0, 0.03, 0.07, 0.2, 3},
        {"edfXCSBi", 0, QT_TRANSLATE_NOOP("velmora::TA131Par", "Partikuläre inerte CSB-Fraktion im Zulauf Belebung (f<sub>A</sub>)"),
         "", &TParam::fCSB_A, "", 0.3, 0.0, 0.2, 0.35, 0.6, 3},
        {"edfATS0", 0,
         QT_TRANSLATE_NOOP("velmora::TA131Par", "Anorg. Fraktion der abfiltrierbaren Stoffe im Zulauf Belebung (f<sub>B</sub>)"),
         QT_TRANSLATE_NOOP("velmora::TA131Par", "ohne Vorklärung"), &TParam::fCSB_B, "", 0.3, 0.0, 0.2, 0.35, 0.6, 3},
        {"edfATS1", 0, "", QT_TRANSLATE_NOOP("velmora::TA131Par", "mit Vorklärung"), &TParam::fCSB_B_VK, "", 0.2, 0.0,
         0.1, 0.3, 0.6, 3},
        {"edfCSB", 0, QT_TRANSLATE_NOOP("velmora::TA131Par", "Leicht abbaubare Fraktion des abbaubaren CSB (f<sub>CSB</sub>) "),
         "", &TParam::fCSB, "", 0.2, 0.0, 0.15, 0.25, 0.5, 3},
        {"edfCSBoTS", 0, QT_TRANSLATE_NOOP("velmora::TA131Par", "CSB der organischen Trockensubstanz"), "",
         &TParam::fCSB_oTS, "kg CSB/kg oTS", 1.6, 1.0, 1.4, 1.7, 2.0, 2},
        {"edXNBM", 1, QT_TRANSLATE_NOOP("velmora::TA131Par", "Stickstoff-Aufnahme in Biomasse X<SUB>N,BM</SUB>"), "",
         &TParam::fXNBM, "* X<SUB>CSB,BM</SUB>", 0.07, 0.0, 0.06, 0.08, 0.15, 3},
        {"edXNi", 1, QT_TRANSLATE_NOOP("velmora::TA131Par", "Stickstoffanteil in inerten Partikeln X<SUB>orgN,i</SUB>"), "",
         &TParam::fXNi, "* X<SUB>CSB,i...</SUB>", 0.03, 0.0, 0.02, 0.04, 0.1, 3},
        {"edXPBM", 1, QT_TRANSLATE_NOOP("velmora::TA131Par", "Normale Phosphor-Aufnahme in Biomasse X<SUB>P,BM</SUB>"), "",
         &TParam::fXPBM, "* C<SUB>CSB,ZB</SUB>", 0.005, 0.0, 0.004, 0.006, 0.02, 4},
        {"edXPBIOP", 1, QT_TRANSLATE_NOOP("velmora::TA131Par", "Erhöhte Phosphor-Aufnahme  X<SUB>P,BioP</SUB>"),
         QT_TRANSLATE_NOOP("velmora::TA131Par", "Mit anaerobem Mischbecken"), &TParam::fXPBioP, "* C<SUB>CSB,ZB</SUB>",
         0.007, 0.0, 0.005, 0.009, 0.03, 4},
        {"edXPBIOP_T", 1,
         QT_TRANSLATE_NOOP("velmora::TA131Par", "...bei tiefer Temperatur und S<SUB>NO3an</SUB> >= 15 mg/l "), "",
         &TParam::fXPBioP_T, "* C<SUB>CSB,ZB</SUB>", 0.005, 0.0, 0.003, 0.007, 0.03, 4},
    };
    return rows;
}

const std::vector<TParamFixed>& TA131Par::FixedValues()
{
    // Written on OK whatever DlgData held; none of these fields is also a row field, so the edits
    // never touch them.
    static const std::vector<TParamFixed> fixed = {
        {&TParam::aTh, 1.072},  {&TParam::Yh, 0.75},       {&TParam::Bh, 0.17},      {&TParam::Yhc, 0.67},
        {&TParam::aTa, 1.103},  {&TParam::Ya, 0.15},       {&TParam::Ba, 0.17},      {&TParam::MUEamax, 0.47},
        {&TParam::fTheta, 1.024}, {&TParam::fhD, 0.5},     {&TParam::fBeta, 1.0},
    };
    return fixed;
}

TA131Par::TA131Par(QWidget* AOwner) : TQParamDlg(AOwner)
{
    setObjectName(QStringLiteral("A131Par"));
    setWindowTitle(tr("Parameter"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    pcParam = new QStackedWidget(this);
    pcParam->setObjectName(QStringLiteral("pcParam"));
    QList<QVBoxLayout*> bodies;
    // Two pages, matching kPageTitles; every row's Page must be 0 or 1 for bodies.at below.
    for (int page = 0; page < 2; ++page) {
        auto* panel = new TGroupPanel(tx(kPageTitles[page]));
        panel->setObjectName(QStringLiteral("Page%1").arg(page + 1));
        auto* body = new QVBoxLayout(panel->Body);
        body->setContentsMargins(8, 6, 8, 6);
        body->setSpacing(4);
        bodies << body;
        pcParam->addWidget(panel);
    }

    // One frame per row of the table.
    const QLocale locale;
    for (const TParamRow& row : ParamRows()) {
        auto* frame = new TVarFrame3;
        // The frame name drops the first two characters of the edit name: "edfCSBi" gives
        // "VarfCSBi", "edXNBM" gives "VarXNBM".
        frame->setObjectName(QStringLiteral("Var") + QLatin1String(row.Edit).mid(2));
        frame->setFixedHeight(kFrameHeight);
        frame->setMinimumWidth(kFrameWidth);
        frame->SetBezeichnung(tx(row.Caption));
        frame->SetPrompt(tx(row.Prompt));
        frame->SetEinheit(QString::fromUtf8(row.Unit));
        frame->FPrompt->setGeometry(0, kLineTop, kPromptWidth, 18);
        frame->Edit->setGeometry(kEditLeft, kLineTop, 61, 18);
        // The unit label sits one pixel above the line of prompt and edit.
        frame->FEinheit->move(kUnitLeft, kLineTop - 1);
        frame->Edit->setObjectName(QLatin1String(row.Edit));
        // Numbers are formatted with the default locale, to six significant digits, so 0.005 shows
        // as "0,005" under a German locale.
        const QString hint = tr("Standardwert: %1  (Richtwert: %2 - %3)")
                                 .arg(locale.toString(row.Standard, 'g', 6), locale.toString(row.Lo, 'g', 6),
                                      locale.toString(row.Hi, 'g', 6));
        // SetLimits receives the hard bounds Min and Max and the guide range Lo to Hi; the hint
        // text shows only the standard value and the guide range.
        frame->SetLimits(hint, row.Min, row.Lo, row.Hi, row.Max, row.Decimals);
        frame->Edit->setToolTip(tr("Standardwert: %1").arg(locale.toString(row.Standard, 'g', 6)));
        bodies.at(row.Page)->addWidget(frame);
        FFrames << frame;
        // Appended in table order; the row loops below index FEdits with the table index.
        FEdits << frame->Edit;
        // The numeric edit keeps Escape for itself (it empties the text):
        // here, as in every dialog, Escape cancels.
        frame->Edit->installEventFilter(this);
    }
    // Each page is as high as its frames need.
    for (QVBoxLayout* body : bodies) {
        const int n = body->count();
        // n frames, n - 1 gaps and 12 for the top and bottom margins of 6 each. Page 0 holds 6
        // rows: 6·58 + 5·4 + 12 = 380. Page 1 holds 5 rows: 5·58 + 4·4 + 12 = 318. The stretch is
        // added after counting, so the count holds frames only.
        body->parentWidget()->setMinimumHeight(n * kFrameHeight + (n - 1) * body->spacing() + 12);
        body->addStretch(1);
    }

    // No slot is connected; the dialog does not act on this box, and only its public member
    // carries the state out.
    chkStdParam = new QCheckBox(tr("Als Standardwerte verwenden"), this);
    chkStdParam->setObjectName(QStringLiteral("chkStdParam"));
    btnSetStandard = new QPushButton(tr("Standardwerte einstellen"), this);
    btnSetStandard->setObjectName(QStringLiteral("btnSetStandard"));
    // Without autoDefault, pressing Enter in an edit does not press this button as the dialog's
    // default.
    btnSetStandard->setAutoDefault(false);
    connect(btnSetStandard, &QPushButton::clicked, this, &TA131Par::btnSetStandardClick);

    // Every command button gets a standard style icon, a bold font, a tooltip, no auto-default and
    // a member slot; the buttons differ only in these arguments.
    auto makeButton = [this](const char* name, const QString& caption, const QString& hint,
                             QStyle::StandardPixmap icon, void (TA131Par::*handler)()) {
        auto* b = new QPushButton(style()->standardIcon(icon), caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    BtnPrevious = makeButton("BtnPrevious", tr("&Zurück"), tr("Zur vorangehenden Seite"), QStyle::SP_ArrowLeft,
                             &TA131Par::BtnPreviousClick);
    BtnNext = makeButton("BtnNext", tr("&Weiter"), tr("Zur nächsten Seite gehen"), QStyle::SP_ArrowRight,
                         &TA131Par::BtnNextClick);
    BtnOK = makeButton("BtnOK", tr("&OK"), tr("Bearbeitung abschließen"), QStyle::SP_DialogOkButton,
                       &TA131Par::BtnOKClick);
    BtnCancel = makeButton("BtnCancel", tr("&Abbruch"), tr("Bearbeitung abbrechen"), QStyle::SP_DialogCancelButton,
                           &TA131Par::BtnCancelClick);

    auto* standard = new QHBoxLayout;
    standard->addWidget(chkStdParam);
    standard->addStretch(1);
    standard->addWidget(btnSetStandard);
    auto* navigate = new QHBoxLayout;
    navigate->addWidget(BtnCancel);
    navigate->addStretch(1);
    navigate->addWidget(BtnPrevious);
    navigate->addWidget(BtnNext);
    navigate->addWidget(BtnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcParam, 1);
    layout->addLayout(standard);
    layout->addLayout(navigate);
    // The dialog cannot shrink below the layout's minimum, which includes the pages' minimum
    // heights set above.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // FormCreate: the first page, then the buttons.
    pcParam->setCurrentIndex(0);
    // Starting on page 0, Previous is disabled and Next is enabled.
    UpdatePageButtons();
    adjustSize();
}

// Linear search by the edit names taken from the table; returns nullptr when no edit has that
// name.
TEditFloat* TA131Par::EditByName(const QString& name) const
{
    for (TEditFloat* e : FEdits)
        if (e->objectName() == name) return e;
    return nullptr;
}

bool TA131Par::Execute()
{
    return exec() == QDialog::Accepted;
}

bool TA131Par::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Only a bare Escape is taken; Escape with a modifier goes on to the edit.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            BtnCancelClick();
            // Consumed, so the edit never sees the key and keeps its text.
            return true;
        }
    }
    return TQParamDlg::eventFilter(watched, e);
}

void TA131Par::showEvent(QShowEvent* e)
{
    // Runs before the base showEvent, so the edits hold DlgData before the first paint. Each show
    // reloads them, which drops values left in the edits by an earlier cancel.
    FormShow();
    TQParamDlg::showEvent(e);
}

void TA131Par::FormShow()
{
    const std::vector<TParamRow>& rows = ParamRows();
    // Reads each field through the row's member pointer; at() requires one edit for each row,
    // which the constructor guarantees.
    for (std::size_t i = 0; i < rows.size(); ++i) FEdits.at(static_cast<int>(i))->SetValue(DlgData.*(rows[i].Field));
}

void TA131Par::UpdatePageButtons()
{
    BtnPrevious->setEnabled(pcParam->currentIndex() > 0);
    // With two pages, index 0 enables only Next and index 1 enables only Previous.
    BtnNext->setEnabled(pcParam->currentIndex() < pcParam->count() - 1);
}

void TA131Par::BtnNextClick()
{
    // The clamp keeps a call on the last page from leaving it; the next line refreshes the buttons
    // either way.
    pcParam->setCurrentIndex(qMin(pcParam->currentIndex() + 1, pcParam->count() - 1));
    UpdatePageButtons();
}

void TA131Par::BtnPreviousClick()
{
    pcParam->setCurrentIndex(qMax(pcParam->currentIndex() - 1, 0));
    UpdatePageButtons();
}

void TA131Par::btnSetStandardClick()
{
    // Only the inputs: the block changes on OK.
    const std::vector<TParamRow>& rows = ParamRows();
    // DlgData is untouched until OK, so Cancel after this keeps the old block.
    for (std::size_t i = 0; i < rows.size(); ++i) FEdits.at(static_cast<int>(i))->SetValue(rows[i].Standard);
}

void TA131Par::BtnOKClick()
{
    // A number typed but not yet confirmed counts as confirmed.
    if (auto* focused = qobject_cast<TEditFloat*>(QApplication::focusWidget()); focused && FEdits.contains(focused))
        focused->Validate();
    const std::vector<TParamRow>& rows = ParamRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        DlgData.*(rows[i].Field) = static_cast<double>(FEdits.at(static_cast<int>(i))->Value());
    // Written after the row fields, so the fixed values land last.
    for (const TParamFixed& f : FixedValues()) DlgData.*(f.Field) = f.Value;
    accept();
}

void TA131Par::BtnCancelClick()
{
    // The dialog closes with Rejected, Execute returns false, and DlgData keeps what the caller
    // put in.
    reject();
}

}  // namespace velmora
