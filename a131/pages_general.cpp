// Pages 0-2 of the design dialog: general data, treatment goal and process,
// scope and load cases.

#include "a131/design_dialog.h"

#include "a131/input_rows.h"
#include "a131/page_build.h"
#include "a131/page_look.h"
#include "core/number_format.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/record_text_edit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace {

// --- Page 0 --------------------------------------------------------------------------

// The documentation texts: edit, caption, help context, field.
struct TextRow {
    const char* name;
    const char* caption;
    int help;
    // Member pointer into TFData: the edit's handler writes through it and LoadPage00 reads
    // through it, so each row ties one edit to one stored text.
    String255 TFData::*field;
};

// CreatePage00 and LoadPage00 both walk this table, and the edit handlers keep references to its
// entries, so it must live as long as the dialog; adding a row adds an edit, a caption and a
// stored field at once.
const TextRow kDocTexts[] = {
    {"edBez", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Projektbezeichnung"), 1111, &TFData::Projekt},
    {"edBearb", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Bearbeiter(in)"), 1112, &TFData::Bearbeiter},
};

// Turns a stored day number into a QDate through decodeDate; a non-finite or non-positive number
// gives an invalid QDate, which LoadPage00 replaces with today.
QDate dateOfDayNumber(double day)
{
    int y = 0, m = 0, d = 0;
    if (!std::isfinite(day) || day <= 0) return {};
    decodeDate(day, y, m, d);
    return QDate(y, m, d);
}

// --- Page 1 --------------------------------------------------------------------------

// Denitrification and aerobic stabilisation include nitrification: their
// boxes tick "Nitrifikation" first, and unticking it unticks them, so that
// no goal set without nitrification keeps either of them.
void tickNitrification(TA131Dlg& dlg, QAbstractButton* sender)
{
    // Only a tick propagates: unticking denitrification or stabilisation leaves nitrification as
    // it is.
    if (sender->isChecked()) setTick(dlg, controlNamed<QAbstractButton>(&dlg, QStringLiteral("chkNitri")), true);
}

void untickWhatNeedsNitrification(TA131Dlg& dlg, QAbstractButton* sender)
{
    // Ticking nitrification returns here and changes neither dependent box; unticking it clears
    // both.
    if (sender->isChecked()) return;
    for (const QString& name : {QStringLiteral("chkDeni"), QStringLiteral("chkStab")})
        setTick(dlg, controlNamed<QAbstractButton>(&dlg, name), false);
}

// The one numeric input of page 1, laid out by layoutNumbers in CreatePage01 and bound to
// F.BDCCSBZ through recNum.
const NumRow kPage1Numbers[] = {
    {.name = "edBDCCSBZ", .field = recNum<&TData::F, &TFData::BDCCSBZ>, .help = 1211,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg",
                                  "An 85% aller Trockenwettertage unterschrittene CSB-Fracht des Rohabwassers:"),
     .unit = "kg/d"},
};

// All goal boxes share this accessor to F.RZ and differ only in their mask, so each box sets or
// clears one bit; the element boxes share kVE the same way for F.VE.
constexpr auto kRZ = recInt<&TData::F, &TFData::RZ>;
constexpr auto kVE = recInt<&TData::F, &TFData::VE>;

// CreatePage01 places these boxes in this order below the carbon label, one per grid row.
const ButtonRow kGoalBoxes[] = {
    {.name = "chkNitri", .field = kRZ, .mask = RZBits::NI,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "&Nitrifikation"), .hook = untickWhatNeedsNitrification,
     .then = Then::EnablePages},
    {.name = "chkDeni", .field = kRZ, .mask = RZBits::DN,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "&Denitrifikation"), .hook = tickNitrification},
    {.name = "chkStab", .field = kRZ, .mask = RZBits::AST,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Aerobe &Schlammstabilisierung"),
     .hook =
         [](TA131Dlg& dlg, QAbstractButton* sender) {
             // Stabilisation ticks nitrification as denitrification does, then shows the
             // post-stabilisation box only while it is ticked; LoadPage01 applies the same rule
             // from the stored RZ bits.
             tickNitrification(dlg, sender);
             showControl(&dlg, QStringLiteral("chkNachStab"), sender->isChecked());
         },
     .then = Then::EnablePages},
    {.name = "chkFaell", .field = kRZ, .mask = RZBits::FS,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "&P-Simultanfällung (ggf. zusätzlich)"),
     .hook =
         [](TA131Dlg& dlg, QAbstractButton* sender) {
             // Simultaneous precipitation is mirrored into every load case: each L entry gets its
             // FS bit set or cleared to match the box.
             for (TLData& l : dlg.DlgData.L) setBit(l.FS, FSBits::FS, sender->isChecked());
         }},
};

// Process elements, each one bit of F.VE; chkNachStab among them is shown only while stabilisation
// is a goal.
const ButtonRow kElementBoxes[] = {
    {.name = "chkVK", .field = kVE, .mask = VEBits::VK, .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "&Vorklärung")},
    {.name = "chkSelektor", .field = kVE, .mask = VEBits::AS,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Aerober &Selektor"), .then = Then::Nothing},
    {.name = "chkAnaerobB", .field = kVE, .mask = VEBits::MB,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Anaerobes &Mischbecken"), .then = Then::Nothing},
    {.name = "chkNachStab", .field = kVE, .mask = VEBits::NS,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Anaerobe &Nachstabilisierung"), .then = Then::Nothing},
};

// Monitoring of nitrification: item -> F.SNH4uew.
constexpr double kNUewTargets[] = {0, 10, 5};
// Denitrification process: item -> code of DV, stages written (0: unchanged).
constexpr std::uint8_t kDVCodes[] = {1, 2, 2, 3, 4, 5};
// Both tables are indexed by the same combo item: item 1 writes code 2 and nKask 2, item 2 writes
// code 2 and nKask 3, and items 0, 3, 4 and 5 leave nKask as it is.
constexpr double kDVStages[] = {0, 2, 3, 0, 0, 0};

// Current index of the named combo, or -1 when no such combo exists; cbxNUew's index function uses
// it to leave its selection untouched.
int currentItem(const TA131Dlg& dlg, const char* name)
{
    const auto* combo = controlNamed<QComboBox>(&dlg, QString::fromLatin1(name));
    return combo ? combo->currentIndex() : -1;
}

const ComboRow kPage1Combos[] = {
    {.name = "cbxNUew",
     .items = QT_TRANSLATE_NOOP("velmora::TA131Dlg",
                                "mittlere Konz. oder %Fracht\nauf 10 mg NH4-N/l im Ablauf\nauf 5 mg NH4-N/l im Ablauf"),
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Überwachung der Nitrifikation"),
     .index =
         [](const TA131Dlg& dlg) {
             const double v = dlg.DlgData.F.SNH4uew;
             // A non-finite target becomes -1, which matches none of 0, 10 and 5; a whole part of
             // 10 selects item 1, while a whole part of 7 falls through and keeps whatever the
             // combo shows.
             const int whole = std::isfinite(v) ? wholePart(v) : -1;
             for (int i = 0; i < 3; ++i)
                 if (whole == static_cast<int>(kNUewTargets[i])) return i;
             return currentItem(dlg, "cbxNUew");  // any other value keeps the selection
         },
     .changed = [](TA131Dlg& dlg, QComboBox*, int item) {
         // Out-of-range items, including -1 for no selection, leave SNH4uew unchanged.
         if (item >= 0 && item < 3) dlg.DlgData.F.SNH4uew = kNUewTargets[item];
     }},
    {.name = "cbxDV",
     .items = QT_TRANSLATE_NOOP("velmora::TA131Dlg",
                                "Vorgeschaltete Denitrifikation\nKaskadendenitrifikation 2stufig\n"
                                "Kaskadendenitrifikation 3stufig\nSimultane Denitrifikation\n"
                                "Alternierende Denitrifikation\nIntermittierende Denitrifikation"),
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Denitrifikationsverfahren"),
     .index =
         [](const TA131Dlg& dlg) {
             // The selection is read from load case 0 only, while the changed handler below writes
             // the same code into every case.
             switch (dlg.DlgData.L[0].DV & DVBits::ProcessMask) {
             case 2: {
                 const int stages = cascadeStages(dlg.DlgData.F.nKask);
                 // For cascade code 2 the stage count picks the item: 2 stages give item 1, 3 or
                 // more give item 2, exactly 1 gives item 0 and fewer than 1 gives -1.
                 return stages < 1 ? -1 : std::min(stages - 1, 2);
             }
             case 3: return 3;
             case 4: return 4;
             case 5: return 5;
             // Any other code, including 1, shows the first item.
             default: return 0;
             }
         },
     .changed = [](TA131Dlg& dlg, QComboBox*, int item) {
         if (item < 0 || item >= 6) return;
         // Keeps the upper four bits of each case's DV and replaces the lower four with the chosen
         // process code.
         for (TLData& l : dlg.DlgData.L) l.DV = static_cast<std::uint8_t>((l.DV & 0xF0) | kDVCodes[item]);
         if (kDVStages[item] > 0) dlg.DlgData.F.nKask = kDVStages[item];
     }},
    {.name = "cbxCT",
     .items = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "nicht vorgesehen\nMethanol\nEthanol\nEssigsäure"),
     .field = recInt<&TData::F, &TFData::CT>,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Externe C-Dosierung"), .then = Then::Nothing},
    {.name = "cbxFM",
     .items = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Dreiwertiges Eisen\nZweiwertiges Eisen\nDreiwertiges Aluminium"),
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Fällmittel"),
     .index = [](const TA131Dlg& dlg) { return static_cast<int>(dlg.DlgData.F.FT) - 1; },
     .changed = [](TA131Dlg& dlg, QComboBox*, int item) {
         // FT is stored one above the item: FT 1 shows item 0 and FT 0 gives -1, no selection;
         // choosing item 2 stores 3, and -1 is ignored.
         if (item >= 0) dlg.DlgData.F.FT = static_cast<std::uint8_t>(item + 1);
     }},
};

// --- Page 2 --------------------------------------------------------------------------

constexpr auto kModus = recInt<&TData::F, &TFData::Modus>;

// Scope boxes are bits of F.Modus; RefreshPage02 enables chkBB only while chkNK is ticked and
// chkAS only while chkBB is ticked.
const ButtonRow kScopeBoxes[] = {
    {.name = "chkNK", .field = kModus, .mask = ModusBits::NK,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Nachklärung"), .then = Then::EnablePages},
    {.name = "chkBB", .field = kModus, .mask = ModusBits::BB,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belebungsbecken"), .then = Then::EnablePages},
    // Shown ticked only with the tank and the aeration in scope.
    {.name = "chkAS", .field = kModus, .mask = ModusBits::BL,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Belüftung"), .then = Then::EnablePages,
     .ticked = [](const TA131Dlg& dlg) {
         // Both bits must be set, so a stored BL bit without BB shows the box unticked.
         return hasBit(dlg.DlgData.F.Modus, ModusBits::BB) && hasBit(dlg.DlgData.F.Modus, ModusBits::BL);
     }},
};

// Input mode of all seven load cases (loads or concentrations).
void setInflowMode(TA131Dlg& dlg, bool loads)
{
    // Loads set FlagsBits::Fracht in every case; concentrations mask every case's Flags down to
    // its low seven bits, so all cases change together.
    for (TLData& l : dlg.DlgData.L) l.Flags = loads ? (l.Flags | FlagsBits::Fracht) : (l.Flags & 0x007F);
}

// The radios show dlg.FMode rather than the case flags; each hook acts only when its radio becomes
// checked, so the radio losing its check writes nothing.
const ButtonRow kModeRadios[] = {
    {.name = "rbFracht", .radio = true, .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Frachten"),
     .hook = [](TA131Dlg& dlg, QAbstractButton* b) { if (b->isChecked()) setInflowMode(dlg, true); },
     .then = Then::Nothing, .ticked = [](const TA131Dlg& dlg) { return dlg.FMode; }},
    {.name = "rbKonz", .radio = true, .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Konzentrationen"),
     .hook = [](TA131Dlg& dlg, QAbstractButton* b) { if (b->isChecked()) setInflowMode(dlg, false); },
     .then = Then::Nothing, .ticked = [](const TA131Dlg& dlg) { return !dlg.FMode; }},
};

// Active flag of load case K; clearing writes Flags and $00FE.
template <int K>
constexpr ButtonRow caseBox(const char* name, const char* caption)
{
    // K picks the load case whose Flags the box reads and writes through caseInt, and the Aktiv
    // mask is the bit it shows.
    return {.name = name, .field = caseInt<&TLData::Flags, K>, .mask = FlagsBits::Aktiv, .caption = caption,
            .then = Then::EnablePages, .clearMask = 0x00FE};
}

// Boxes for cases 1 to 6 in this order; RefreshPage02 relies on chkL1 to chkL6 naming cases 1 to 6
// and derives case 0 from chkBB.
const ButtonRow kCaseBoxes[] = {
    caseBox<1>("chkL1", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Nachweis der &Nitrifikation bei tiefster Temperatur")),
    caseBox<2>("chkL2", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Maximaler Sauerstoffbedarf")),
    caseBox<3>("chkL3", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sonderlastfall Prozess")),
    caseBox<4>("chkL4", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Mittlerer Sauerstoffbedarf")),
    caseBox<5>("chkL5", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Minimaler Sauerstoffbedarf")),
    caseBox<6>("chkL6", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Sonderlastfall Belüftung")),
};

bool ticked(const TA131Dlg& dlg, const char* name)
{
    const auto* b = controlNamed<QAbstractButton>(&dlg, QString::fromLatin1(name));
    // A button that does not exist counts as unticked.
    return b && b->isChecked();
}
bool enabledAndTicked(const TA131Dlg& dlg, const char* name)
{
    const auto* b = controlNamed<QAbstractButton>(&dlg, QString::fromLatin1(name));
    // A disabled box counts as inactive even while it stays ticked, which is how RefreshPage02
    // drops load cases whose prerequisites are off.
    return b && b->isEnabled() && b->isChecked();
}
void enable(const TA131Dlg& dlg, const char* name, bool on)
{
    // Does nothing when no control has that name.
    if (auto* w = controlNamed(&dlg, QString::fromLatin1(name))) w->setEnabled(on);
}

}  // namespace

// Pages 1, 4, 5: the combo boxes of the tank type and of page 1 to their
// first item, each change handler run once.
void TA131Dlg::FormCreateComboBoxes()
{
    // cbxNT is the tank-type combo of another page; it is reset here together with the page 1
    // lists.
    for (const char* name : {"cbxNUew", "cbxDV", "cbxCT", "cbxFM", "cbxNT"}) {
        auto* combo = controlNamed<QComboBox>(this, QString::fromLatin1(name));
        const ComboRow* row = comboRowOf(combo);
        // Missing combos, combos without a bound row and empty combos are skipped.
        if (!combo || !row || combo->count() == 0) continue;
        {
            // The blocker keeps setCurrentIndex from firing the change signal, so the handler runs
            // once, through the comboChosen call below, even when the index already was 0.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(0);
        }
        comboChosen(*this, *row, combo, 0);
    }
}

// --- Page 0 --------------------------------------------------------------------------

void TA131Dlg::CreatePage00()
{
    // One grid of caption and edit per text row plus a date row; the panel is inserted at the top
    // of page 0's layout at the end.
    auto* panel = new TGroupPanel(tr(" Angaben zur Dokumentation"), PageBody(0));
    panel->setObjectName(QStringLiteral("pnlDoku"));
    auto* grid = new QGridLayout(panel->Body);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(10);
    int line = 0;
    for (const TextRow& row : kDocTexts) {
        auto* edit = new TRecordTextEdit(panel->Body);
        edit->setObjectName(QString::fromLatin1(row.name));
        // Only typing is limited: a longer stored text shows whole.
        edit->SetTypedLimit(99);
        setHelpContext(edit, row.help);
        grid->addWidget(captionFor(edit, tr(row.caption), panel->Body), line, 0);
        // The textEdited handler below captures row by reference, which holds because row is an
        // entry of the static kDocTexts table, not a copy.
        grid->addWidget(edit, line++, 1);
        // What the user changes is stored (cut to the record's 255 bytes); the
        // text the loader shows is not written back.
        connect(edit, &QLineEdit::textEdited, this, [this, &row](const QString& text) {
            (DlgData.F.*row.field).set(text.toStdString());
            InputChanged();
        });
    }
    auto* date = new QDateEdit(panel->Body);
    date->setObjectName(QStringLiteral("edDatum"));
    date->setCalendarPopup(true);
    // The locale's short date format goes through fourDigitYears before it is used for display.
    date->setDisplayFormat(fourDigitYears(QLocale().dateFormat(QLocale::ShortFormat)));
    // Today is set before the dateChanged connection exists, so this first value is not written
    // into F.Datum.
    date->setDate(QDate::currentDate());
    date->setMaximumWidth(160);
    setHelpContext(date, 1113);
    grid->addWidget(captionFor(date, tr("Berechnungsdatum"), panel->Body), line, 0);
    grid->addWidget(date, line++, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    connect(date, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // An invalid date stores nothing but still reports the input as changed.
        if (d.isValid()) DlgData.F.Datum = encodeDate(d.year(), d.month(), d.day());
        InputChanged();
    });
    // The static_cast needs page 0's body to have a QVBoxLayout already; index 0 places the panel
    // above anything it holds.
    static_cast<QVBoxLayout*>(PageBody(0)->layout())->insertWidget(0, panel);
}

void TA131Dlg::LoadPage00()
{
    // setText does not emit textEdited, so loading the texts does not store them again.
    for (const TextRow& row : kDocTexts)
        controlNamed<QLineEdit>(this, QString::fromLatin1(row.name))
            ->setText(QString::fromStdString((DlgData.F.*row.field).get()));
    // An empty date shows today (stored when the user changes it); showing a
    // stored date does not write it back.
    const QDate d = dateOfDayNumber(DlgData.F.Datum);
    auto* date = controlNamed<QDateEdit>(this, QStringLiteral("edDatum"));
    // The blocker also keeps today's substitute out of F.Datum, so an empty date stays empty until
    // the user picks one.
    const QSignalBlocker block(date);
    date->setDate(d.isValid() ? d : QDate::currentDate());
}

void TA131Dlg::RefreshPage00() {}

// --- Page 1 --------------------------------------------------------------------------

void TA131Dlg::CreatePage01()
{
    // The page body stacks three panels vertically: the size input, the goals grid and the process
    // element row, followed by stretch.
    auto* body = new QVBoxLayout(PageBody(1));
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);

    auto* size = new TGroupPanel(tr(" Einordnung"), PageBody(1));
    size->setObjectName(QStringLiteral("pnlEinordnung"));
    auto* sizeGrid = new QGridLayout(size->Body);
    sizeGrid->setContentsMargins(8, 6, 8, 8);
    layoutNumbers(*this, kPage1Numbers, sizeGrid, size->Body);
    sizeGrid->setColumnStretch(0, 1);
    body->addWidget(size);

    auto* goals = new TGroupPanel(tr(" Reinigungsziele und Verfahrensoptionen"), PageBody(1));
    goals->setObjectName(QStringLiteral("pnlZiele"));
    setHelpContext(goals, 1220);
    auto* goalGrid = new QGridLayout(goals->Body);
    goalGrid->setContentsMargins(8, 6, 8, 8);
    goalGrid->setHorizontalSpacing(16);
    auto* carbon = new QLabel(tr("Kohlenstoffabbau +"), goals->Body);
    carbon->setObjectName(QStringLiteral("lbCAbbau"));
    goalGrid->addWidget(carbon, 0, 0);
    int line = 1;
    // Goal boxes fill column 0 from row 1, under the carbon label; line then restarts at 0 so the
    // combos fill columns 1 and 2 beside them.
    for (const ButtonRow& row : kGoalBoxes) goalGrid->addWidget(bindButton(*this, row, goals->Body), line++, 0);
    line = 0;
    for (const ComboRow& row : kPage1Combos) {
        QComboBox* combo = bindCombo(*this, row, goals->Body);
        combo->setMinimumWidth(250);
        goalGrid->addWidget(captionFor(combo, tr(row.caption), goals->Body), line, 1);
        goalGrid->addWidget(combo, line++, 2);
    }
    goalGrid->setColumnStretch(3, 1);
    goalGrid->setRowStretch(5, 1);
    body->addWidget(goals);

    auto* elements = new TGroupPanel(tr(" Zusätzliche Verfahrenselemente"), PageBody(1));
    elements->setObjectName(QStringLiteral("pnlElemente"));
    setHelpContext(elements, 1330);
    // One row: primary clarification, then selector, mixing tank and post-stabilisation.
    auto* row = new QHBoxLayout(elements->Body);
    row->setContentsMargins(8, 6, 8, 8);
    row->setSpacing(24);
    for (const ButtonRow& r : kElementBoxes) row->addWidget(bindButton(*this, r, elements->Body));
    row->addStretch(1);
    body->addWidget(elements);
    body->addStretch(1);
}

void TA131Dlg::LoadPage01()
{
    // Points the active message box and message at page 1's and resets AIndex.
    ActiveMsgBox = MsgBoxRZ;
    ActiveMsg = MsgRZ;
    AIndex = 0;
    // Carbon removal is always a goal, and a stored goal with denitrification
    // or stabilisation includes nitrification, whatever the boxes showed before.
    DlgData.F.RZ |= RZBits::KA;
    // A stored RZ with only DN set, for example, becomes KA, DN and NI before the boxes are
    // loaded.
    if (DlgData.F.RZ & (RZBits::DN | RZBits::AST)) DlgData.F.RZ |= RZBits::NI;
    // Goal boxes, process elements and lists, in this order; a changed tick
    // runs its click handler.
    loadInputs(*this, PageBody(1));
    // Visibility here follows the stored RZ bits after loading; RefreshPage01 later recomputes the
    // lists from the boxes themselves.
    const std::uint8_t rz = DlgData.F.RZ;
    showControl(this, QStringLiteral("chkNachStab"), hasBit(rz, RZBits::AST));
    // The post-stabilisation box takes keyboard focus only while it is shown.
    controlNamed(this, QStringLiteral("chkNachStab"))->setFocusPolicy(hasBit(rz, RZBits::AST) ? Qt::StrongFocus : Qt::NoFocus);
    // Monitoring shows with nitrification or stabilisation, process and carbon dosing only with
    // denitrification, the precipitant only with precipitation.
    showControl(this, QStringLiteral("cbxNUew"), hasBit(rz, RZBits::NI) || hasBit(rz, RZBits::AST));
    showControl(this, QStringLiteral("cbxDV"), hasBit(rz, RZBits::DN));
    showControl(this, QStringLiteral("cbxCT"), hasBit(rz, RZBits::DN));
    showControl(this, QStringLiteral("cbxFM"), hasBit(rz, RZBits::FS));
    EnablePages();
}

void TA131Dlg::RefreshPage01()
{
    ShowPageTopicMessages();
    // Uses the boxes' current ticks rather than F.RZ, so the lists follow what the page shows.
    showControl(this, QStringLiteral("cbxNUew"), ticked(*this, "chkNitri") || ticked(*this, "chkStab"));
    showControl(this, QStringLiteral("cbxDV"), ticked(*this, "chkDeni"));
    showControl(this, QStringLiteral("cbxCT"), ticked(*this, "chkDeni"));
    showControl(this, QStringLiteral("cbxFM"), ticked(*this, "chkFaell"));
}

// --- Page 2 --------------------------------------------------------------------------

void TA131Dlg::CreatePage02()
{
    // Three panels stacked vertically, each with its own vertical layout that add() appends
    // buttons to.
    auto* body = new QVBoxLayout(PageBody(2));
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);

    auto addPanel = [&](const char* name, const QString& caption, int help) {
        auto* panel = new TGroupPanel(caption, PageBody(2));
        panel->setObjectName(QString::fromLatin1(name));
        setHelpContext(panel, help);
        auto* layout = new QVBoxLayout(panel->Body);
        layout->setContentsMargins(8, 6, 8, 8);
        layout->setSpacing(4);
        body->addWidget(panel);
        return panel;
    };

    TGroupPanel* scope = addPanel("pnlUmfang", tr(" Berechnungsumfang"), 1330);
    TGroupPanel* mode = addPanel("pnlEingabemodus", tr(" Eingabemodus für Belastungsdaten"), 1120);
    TGroupPanel* cases = addPanel("pnlLastfaelle", tr(" Lastfälle"), 1330);
    body->addStretch(1);

    // add appends each bound button to the panel body's layout created by addPanel.
    auto add = [this](TGroupPanel* panel, const ButtonRow& row) {
        panel->Body->layout()->addWidget(bindButton(*this, row, panel->Body));
    };
    for (const ButtonRow& row : kScopeBoxes) add(scope, row);
    for (const ButtonRow& row : kModeRadios) add(mode, row);
    auto* lbLF = new QLabel(tr("Bemessung +"), cases->Body);
    lbLF->setObjectName(QStringLiteral("lbLF"));
    cases->Body->layout()->addWidget(lbLF);
    for (const ButtonRow& row : kCaseBoxes) add(cases, row);
}

void TA131Dlg::LoadPage02()
{
    // Points the active message box and message at page 2's.
    ActiveMsgBox = MsgBoxLF;
    ActiveMsg = MsgLF;
    // Scope, input mode, load cases; a changed tick runs its click handler (the
    // refresher then derives the active flags and the pages from all of them).
    loadInputs(*this, PageBody(2));
}

void TA131Dlg::RefreshPage02()
{
    ShowPageTopicMessages();
    // bb is read once and gates every dependent box below.
    const bool bb = ticked(*this, "chkBB");
    enable(*this, "chkBB", ticked(*this, "chkNK"));
    // Case 1 needs the tank in scope plus nitrification and denitrification ticked on page 1; with
    // chkDeni unticked, chkL1 is disabled and its case becomes inactive below.
    enable(*this, "chkL1", bb && ticked(*this, "chkNitri") && ticked(*this, "chkDeni"));
    for (const char* name : {"chkL2", "chkL3", "chkAS"}) enable(*this, name, bb);
    // Cases 4 to 6 also need the aeration box ticked.
    for (const char* name : {"chkL4", "chkL5", "chkL6"}) enable(*this, name, bb && ticked(*this, "chkAS"));
    // The active flags of all seven load cases follow the boxes as they stand.
    for (TLData& l : DlgData.L) l.Flags &= 0x00FE;
    // Case 0 follows chkBB, so it is active only while that box is enabled and ticked.
    setBit(DlgData.L[0].Flags, FlagsBits::Aktiv, enabledAndTicked(*this, "chkBB"));
    static const char* const kCaseNames[] = {"chkL1", "chkL2", "chkL3", "chkL4", "chkL5", "chkL6"};
    // k runs from 1 to kLoadCaseCount - 1 and reads kCaseNames at k - 1, so kLoadCaseCount must
    // not exceed the six names plus one.
    for (int k = 1; k < kLoadCaseCount; ++k)
        setBit(DlgData.L[k].Flags, FlagsBits::Aktiv, enabledAndTicked(*this, kCaseNames[k - 1]));
    EnablePages();
}

}  // namespace velmora
