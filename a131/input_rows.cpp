/*
 * Binds the dialog's input controls to static row descriptions and carries their signals into the
 * working copy DlgData. A binding routine creates a control, or takes one of that name under the
 * dialog. It stores the address of its row as a dynamic property and connects the control's signal
 * to the handler for its kind. Each handler writes the field for the resolved load case, runs the
 * row's hook, then clears a take-over flag or runs the then-step. loadInput reads the row back
 * from the property and fills the control with signals blocked, except buttons, whose tick change
 * runs the click handler through setTick.
 */
#include "a131/input_rows.h"

#include "a131/design_dialog.h"
#include "core/number_format.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace velmora {

namespace {

// Dynamic properties by which a bound control knows its row.
constexpr const char* kNumRowProperty = "velmoraNumRow";
constexpr const char* kButtonRowProperty = "velmoraButtonRow";
constexpr const char* kComboRowProperty = "velmoraComboRow";

// Only the row's address is stored, as an integer, so recall later returns that same row object.
template <class Row>
void remember(QWidget* w, const char* property, const Row& row)
{
    w->setProperty(property, QVariant::fromValue(reinterpret_cast<quintptr>(&row)));
}

// Null for a null widget or one without the property; bindings use this to skip a control already
// bound, and loadInput uses it to tell the kinds apart, since each kind has its own property name.
template <class Row>
const Row* recall(const QWidget* w, const char* property)
{
    if (!w) return nullptr;
    const QVariant v = w->property(property);
    if (!v.isValid()) return nullptr;
    return reinterpret_cast<const Row*>(v.value<quintptr>());
}

constexpr int kMinFrameWidth = 230;

// A null text gives an empty string, so optional captions, units and hints need no check where
// they are used.
QString tr(const char* s) { return s ? TA131Dlg::tr(s) : QString(); }

// A fixed case within range wins; otherwise the dialog's AIndex, or 0 when AIndex is not below
// kLoadCaseCount. For example, loadCase kCaseOfPage (-1) fails the first test and takes AIndex.
int caseOf(const TA131Dlg& dlg, int fixedCase)
{
    if (fixedCase >= 0 && fixedCase < kLoadCaseCount) return fixedCase;
    return dlg.AIndex < kLoadCaseCount ? dlg.AIndex : 0;
}

// The value an edit's number gives the row's field.
double fieldValue(const NumRow& row, long double shown)
{
    // For a percent row, an edit showing 12.5 gives the field 0.125; loadInput multiplies by 100
    // on the way back.
    return static_cast<double>(row.percent ? shown / 100 : shown);
}

// EnablePages runs before InputChanged, so the refresh sees the pages as they have just been
// enabled.
void thenStep(TA131Dlg& dlg, Then then)
{
    switch (then) {
    case Then::InputChanged: dlg.InputChanged(); break;
    case Then::RefreshPage: dlg.RefreshPage(); break;
    case Then::EnablePages:
        dlg.EnablePages();
        dlg.InputChanged();
        break;
    case Then::Nothing: break;
    }
}

// Only a TVarFrame3 takes the hint. With decimals >= 0, SetLimits sets and rounds both pairs;
// otherwise both pairs are set as given.
void applyGuide(QWidget* control, TEditFloat* edit, const Guide& g)
{
    if (auto* f3 = qobject_cast<TVarFrame3*>(control)) f3->SetHinweis(tr(g.hint));
    if (g.decimals >= 0) {
        edit->SetLimits(g.min, g.lo, g.hi, g.max, g.decimals);
    } else {
        edit->SetMinMax(g.min, g.max);
        edit->SetLoHi(g.lo, g.hi);
    }
}

// A ticked callback overrides the field. Radio: checked when the masked bits equal value, e.g.
// mask 0x6, value 0x2, field 0x3 gives 0x2, so checked. Check box: every bit of a nonzero mask
// must be set, e.g. mask 0x6 with field 0x2 is unticked; inverted flips the result.
bool buttonState(const TA131Dlg& dlg, const ButtonRow& row)
{
    if (row.ticked) return row.ticked(dlg);
    const auto v = static_cast<std::uint32_t>(row.field.get(dlg.DlgData, caseOf(dlg, row.field.loadCase)));
    if (row.radio) return (v & row.mask) == row.value;
    const bool set = (v & row.mask) == row.mask && row.mask != 0;
    return row.inverted ? !set : set;
}

}  // namespace

// --- Handlers ------------------------------------------------------------------------

void numberConfirmed(TA131Dlg& dlg, const NumRow& row, TEditFloat* sender)
{
    // A confirmation of the text the program gave changes nothing: no store,
    // no cleared take-over flag, no refresh.
    if (!sender->Typed()) return;
    // Stored only when the row has a setter, through fieldValue so percent rows store a fraction.
    if (row.field.set) row.field.set(dlg.DlgData, caseOf(dlg, row.field.loadCase), fieldValue(row, sender->Value()));
    if (row.hook) row.hook(dlg, sender);
    // A row with a take-over group never runs its then-step; the clear call takes its place.
    switch (row.group) {
    case TakeOver::Q: dlg.ClearTransQ(); break;
    case TakeOver::C: dlg.ClearTransC(); break;
    case TakeOver::F: dlg.ClearTransF(); break;
    case TakeOver::None: thenStep(dlg, row.then); break;
    }
}

void buttonClicked(TA131Dlg& dlg, const ButtonRow& row, QAbstractButton* sender)
{
    if (row.field.set) {
        const int k = caseOf(dlg, row.field.loadCase);
        auto v = static_cast<std::uint32_t>(row.field.get(dlg.DlgData, k));
        const bool on = sender->isChecked();
        if (row.radio) {
            // Only the bits of mask change, e.g. mask 0x6, value 0x4, field 0x3 gives (0x3 & ~0x6)
            // | 0x4 = 0x5. An unchecking radio leaves v untouched.
            if (on) v = (v & ~row.mask) | (row.value & row.mask);
        } else {
            // on differs from inverted exactly when the bits are to be set.
            const bool set = on != row.inverted;
            // A nonzero clearMask keeps only its own bits when unticking, in place of clearing the
            // bits of mask.
            v = set ? (v | row.mask) : row.clearMask ? (v & row.clearMask) : (v & ~row.mask);
        }
        // A radio button that became unchecked writes nothing.
        if (!row.radio || on) row.field.set(dlg.DlgData, k, v);
    }
    if (row.hook) row.hook(dlg, sender);
    thenStep(dlg, row.then);
}

void comboChosen(TA131Dlg& dlg, const ComboRow& row, QComboBox* sender, int item)
{
    // A changed hook replaces the store; without one, item -1 (no selection) is not stored.
    if (row.changed) row.changed(dlg, sender, item);
    else if (row.field.set && item >= 0) row.field.set(dlg.DlgData, caseOf(dlg, row.field.loadCase), item);
    if (row.hook) row.hook(dlg, sender);
    thenStep(dlg, row.then);
}

// --- Binding -------------------------------------------------------------------------

QWidget* bindNumber(TA131Dlg& dlg, const NumRow& row, QWidget* parent, const QString& name)
{
    // An explicit name lets a row bind a control whose objectName differs from row.name.
    const QString objectName = name.isEmpty() ? QString::fromLatin1(row.name) : name;
    // Searches the whole dialog, so a control the page built earlier is reused rather than
    // duplicated.
    QWidget* control = controlNamed(&dlg, objectName);
    if (!control) {
        switch (row.kind) {
        case NumKind::Edit: control = new TEditFloat(parent); break;
        case NumKind::Frame2: control = new TVarFrame2(parent); break;
        case NumKind::Frame3: control = new TVarFrame3(parent); break;
        }
        control->setObjectName(objectName);
    }
    TEditFloat* edit = editOf(control);
    // A found widget that has no TEditFloat is returned without being bound.
    if (!edit) return control;
    // A control is bound once; binding it again would run its handler twice.
    if (recall<NumRow>(control, kNumRowProperty)) return control;
    if (auto* frame = qobject_cast<TVarFrameBase*>(control)) {
        // The caption stands on one line of the frame: a line break becomes a blank
        // and the frame is at least as wide as its caption.
        if (row.caption) frame->SetBezeichnung(tr(row.caption).replace(QStringLiteral("<br>"), QStringLiteral(" "), Qt::CaseInsensitive));
        frame->SetPrompt(row.prompt ? tr(row.prompt) : TA131Dlg::tr("Gewählt:"));
        if (row.unit) frame->SetEinheit(tr(row.unit));
        else frame->SetEinheit(QString());
        // Pins the frame's height at its current value; the width only gets a lower bound.
        frame->setFixedHeight(frame->height());
        frame->setMinimumWidth(qMax(kMinFrameWidth, frame->FBezeichnung->sizeHint().width() + 4));
    }
    applyGuide(control, edit, row.guide);
    setHelpContext(control, row.help);
    if (edit != control) setHelpContext(edit, row.help);
    edit->SetWholeNumber(row.whole);
    remember(control, kNumRowProperty, row);
    if (edit != control) remember(edit, kNumRowProperty, row);
    // The check receives the value the field would get, so for a percent row, 50 typed is checked
    // as 0.5. A non-null reason is returned translated, and an empty string accepts the value.
    if (row.refuse)
        edit->CheckValue = [&dlg, &row](long double v) {
            const char* reason = row.refuse(dlg, row, caseOf(dlg, row.field.loadCase), fieldValue(row, v));
            return reason ? tr(reason) : QString();
        };
    // The lambdas hold dlg and row by reference, which relies on rows with static storage
    // duration.
    QObject::connect(edit, &TEditFloat::OnValidate, &dlg,
                     [&dlg, &row](TEditFloat* sender) { numberConfirmed(dlg, row, sender); });
    QObject::connect(edit, &TEditFloat::OnEnter, &dlg, [&dlg](TEditFloat* sender) { dlg.editEnter(sender); });
    return control;
}

QAbstractButton* bindButton(TA131Dlg& dlg, const ButtonRow& row, QWidget* parent, const QString& name)
{
    const QString objectName = name.isEmpty() ? QString::fromLatin1(row.name) : name;
    // A widget of that name that is not a button casts to null, and a new button is created.
    auto* button = controlNamed<QAbstractButton>(&dlg, objectName);
    if (!button) {
        if (row.radio) button = new QRadioButton(parent);
        else button = new QCheckBox(parent);
        button->setObjectName(objectName);
    }
    if (recall<ButtonRow>(button, kButtonRowProperty)) return button;
    if (row.caption) button->setText(tr(row.caption));
    setHelpContext(button, row.help);
    remember(button, kButtonRowProperty, row);
    // clicked comes from user clicks, not from setChecked, so setTick calls the handler itself.
    QObject::connect(button, &QAbstractButton::clicked, &dlg, [&dlg, &row, button] { buttonClicked(dlg, row, button); });
    return button;
}

QComboBox* bindCombo(TA131Dlg& dlg, const ComboRow& row, QWidget* parent, const QString& name)
{
    const QString objectName = name.isEmpty() ? QString::fromLatin1(row.name) : name;
    auto* combo = controlNamed<QComboBox>(&dlg, objectName);
    if (!combo) {
        combo = new QComboBox(parent);
        combo->setObjectName(objectName);
    }
    if (recall<ComboRow>(combo, kComboRowProperty)) return combo;
    if (row.items) {
        // Signals are blocked while the items are replaced; activated comes only from a user's
        // choice, so these changes never reach comboChosen.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(tr(row.items).split(QLatin1Char('\n')));
    }
    setHelpContext(combo, row.help);
    remember(combo, kComboRowProperty, row);
    QObject::connect(combo, &QComboBox::activated, &dlg,
                     [&dlg, &row, combo](int item) { comboChosen(dlg, row, combo, item); });
    return combo;
}

void loadInput(TA131Dlg& dlg, QWidget* control)
{
    if (const NumRow* row = recall<NumRow>(control, kNumRowProperty)) {
        TEditFloat* edit = editOf(control);
        // A frame and its edit both carry the row: the edit is filled once, through the frame.
        if (!edit || (edit == control && qobject_cast<TVarFrameBase*>(control->parentWidget()))) return;
        if (!row->field.get) return;
        const int k = caseOf(dlg, row->field.loadCase);
        long double v = row->field.get(dlg.DlgData, k);
        // The stored count is replaced by the whole number the edit shows, written back only when
        // rounding changed it.
        if (row->whole && std::isfinite(v)) {
            // A count holds the whole number the page shows, as it would once
            // confirmed.
            const long double whole = roundFixed(static_cast<double>(v), 0);
            if (whole != v && row->field.set) row->field.set(dlg.DlgData, k, static_cast<double>(whole));
            v = whole;
        }
        if (row->percent) v *= 100;
        // Blocked so that filling the edit triggers no store or refresh.
        const QSignalBlocker block(edit);
        edit->SetValue(v);
        return;
    }
    if (const ButtonRow* row = recall<ButtonRow>(control, kButtonRowProperty)) {
        if (!row->field.get && !row->ticked) return;
        // Not blocked: a tick that changes runs the click handler through setTick.
        setTick(dlg, static_cast<QAbstractButton*>(control), buttonState(dlg, *row));
        return;
    }
    if (const ComboRow* row = recall<ComboRow>(control, kComboRowProperty)) {
        auto* combo = static_cast<QComboBox*>(control);
        int item = -1;
        if (row->index) item = row->index(dlg);
        else if (row->field.get) item = static_cast<int>(row->field.get(dlg.DlgData, caseOf(dlg, row->field.loadCase)));
        else return;
        // Out-of-range values show no selection, e.g. a field holding 5 with three items gives -1.
        if (item < -1 || item >= combo->count()) item = -1;
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(item);
    }
}

void setTick(TA131Dlg& dlg, QAbstractButton* button, bool on)
{
    // An unchanged state returns early, so the handler does not run.
    if (!button || button->isChecked() == on) return;
    {
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
    // An auto-exclusive radio button cannot be unticked on its own.
    if (button->isChecked() != on) return;
    const ButtonRow* row = recall<ButtonRow>(button, kButtonRowProperty);
    // A radio button runs its handler only when it becomes checked, as in buttonClicked.
    if (row && (!row->radio || on)) buttonClicked(dlg, *row, button);
}

void loadInputs(TA131Dlg& dlg, QWidget* root)
{
    if (!root) return;
    loadInput(dlg, root);
    // findChildren is recursive, so every descendant, not only direct children, is loaded.
    for (QWidget* w : root->findChildren<QWidget*>()) loadInput(dlg, w);
}

const NumRow* numberRowOf(const QWidget* control) { return recall<NumRow>(control, kNumRowProperty); }
const ButtonRow* buttonRowOf(const QWidget* control) { return recall<ButtonRow>(control, kButtonRowProperty); }
const ComboRow* comboRowOf(const QWidget* control) { return recall<ComboRow>(control, kComboRowProperty); }

// --- Finding controls ----------------------------------------------------------------

QWidget* controlNamed(const QWidget* root, const QString& name)
{
    // An empty name finds nothing, even if some widget has an empty objectName.
    if (!root || name.isEmpty()) return nullptr;
    // root itself counts as a match before its descendants are searched.
    if (root->objectName() == name) return const_cast<QWidget*>(root);
    return root->findChild<QWidget*>(name);
}

TEditFloat* editOf(QWidget* control)
{
    if (auto* edit = qobject_cast<TEditFloat*>(control)) return edit;
    // For a frame, the edit is the frame's Edit member.
    if (auto* frame = qobject_cast<TVarFrameBase*>(control)) return frame->Edit;
    return nullptr;
}

TEditFloat* editNamed(const QWidget* root, const QString& name) { return editOf(controlNamed(root, name)); }

// --- Layout --------------------------------------------------------------------------

int layoutNumbers(TA131Dlg& dlg, std::span<const NumRow> rows, QGridLayout* grid, QWidget* parent, int line)
{
    for (const NumRow& row : rows) {
        QWidget* control = bindNumber(dlg, row, parent);
        // Frames carry their own caption and unit and span all three columns.
        if (row.kind != NumKind::Edit) {
            grid->addWidget(control, line++, 0, 1, 3);
            continue;
        }
        auto* caption = new QLabel(tr(row.caption), parent);
        caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(row.name));
        caption->setBuddy(control);
        auto* unit = new THtmlLabel(tr(row.unit), parent);
        unit->setObjectName(QStringLiteral("unit") + QString::fromLatin1(row.name));
        // Bare edits get a fixed width of 80 between their caption and unit labels.
        control->setFixedWidth(80);
        grid->addWidget(caption, line, 0);
        grid->addWidget(control, line, 1);
        grid->addWidget(unit, line, 2);
        ++line;
    }
    return line;
}

// --- Refresh switch ------------------------------------------------------------------

NoRefreshScope::NoRefreshScope(TMainDlg& dlg, bool value) : FDlg(dlg), FOld(dlg.NoRefresh) { FDlg.NoRefresh = value; }
NoRefreshScope::~NoRefreshScope() { FDlg.NoRefresh = FOld; }

}  // namespace velmora
