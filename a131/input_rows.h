// Inputs of the design dialog's pages as data.
//
// Every input of a page is declared once, as a row of a static table:
//   NumRow     a numeric edit (TEditFloat) or input frame (TVarFrame2/3) and
//              the field of DlgData it edits, with its scale (percent or 1),
//              take-over group, limits, guide text and help context;
//   ButtonRow  a check box (a bit of a field) or radio button (a value of
//              some bits of a field);
//   ComboRow   a combo box (an index field, or hooks of its own).
// One binding routine per kind (bindNumber, bindButton, bindCombo) creates the
// control (or finds one of that name that the page built already), remembers
// its row and connects it to the one handler of its kind:
//   edit confirmed (OnValidate) with a text the user entered (and not
//       refused by the row's refuse check, which keeps the edit's value)
//       -> store the value (divided by 100 for percent rows) into its field
//          (load case AIndex for load-case fields)
//       -> the row's hook, if any
//       -> clear the row's take-over flag (ClearTransQ/C/F, which ends with
//          InputChanged), or the row's `then` step (InputChanged by default);
//       a confirmation of the text the program gave the edit (nothing typed
//       or pasted) does none of this;
//   box clicked by the user -> store the tick -> hook -> then;
//   combo item chosen by the user (activated) -> store the index (or the
//          row's own change hook) -> hook -> then.
// loadInputs fills every bound control under a widget from DlgData: numbers
// and combo selections with the control's signals blocked (no handler runs;
// a count that the working copy holds with a fraction is made the whole
// number the edit shows, in the working copy too);
// a check box or radio button whose state changes runs its click handler as a
// user click would.
//
// Rows must have static storage duration (the controls keep a pointer to
// their row).  Texts (captions, units, hints, items) are German source texts
// translated with TA131Dlg::tr; units and hints are HTML.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

#include <QString>

#include "core/design_data.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QWidget;

namespace velmora {

class TA131Dlg;
class TEditFloat;
class TMainDlg;

// --- Fields ------------------------------------------------------------------------

// Load-case argument of the field accessors: the load case AIndex of the
// dialog, or a fixed load case 0..6.
inline constexpr int kCaseOfPage = -1;

namespace input_detail {
template <class T>
void assignNumber(T& dst, double v)
{
    if constexpr (std::is_floating_point_v<T>) {
        dst = static_cast<T>(v);
    } else {
        // Whole-number fields: rounded, held to the field's range.
        if (std::isnan(v)) v = 0;
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        dst = static_cast<T>(std::llround(v < lo ? lo : v > hi ? hi : v));
    }
}
template <class T>
void assignInt(T& dst, std::int64_t v)
{
    const auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    const auto hi = static_cast<std::int64_t>(std::numeric_limits<T>::max());
    dst = static_cast<T>(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace input_detail

// A numeric field of the working copy.  k is the resolved load case.
struct NumField {
    double (*get)(const TData& d, int k) = nullptr;
    void (*set)(TData& d, int k, double v) = nullptr;
    int loadCase = kCaseOfPage;  // only for load-case fields: fixed case, or kCaseOfPage
};

// A whole-number field (bits, codes, indices) of the working copy.
struct IntField {
    std::int64_t (*get)(const TData& d, int k) = nullptr;
    void (*set)(TData& d, int k, std::int64_t v) = nullptr;
    int loadCase = kCaseOfPage;
};

// Field M of TLData in load case AIndex (or the fixed case K).
template <auto M, int K = kCaseOfPage>
inline constexpr NumField caseNum{
    [](const TData& d, int k) { return static_cast<double>(d.L[k].*M); },
    [](TData& d, int k, double v) { input_detail::assignNumber(d.L[k].*M, v); }, K};
template <auto M, int K = kCaseOfPage>
inline constexpr IntField caseInt{
    [](const TData& d, int k) { return static_cast<std::int64_t>(d.L[k].*M); },
    [](TData& d, int k, std::int64_t v) { input_detail::assignInt(d.L[k].*M, v); }, K};

// Field M of a record part P of TData (&TData::F, &TData::N, &TData::E ...).
template <auto P, auto M>
inline constexpr NumField recNum{
    [](const TData& d, int) { return static_cast<double>((d.*P).*M); },
    [](TData& d, int, double v) { input_detail::assignNumber((d.*P).*M, v); }};
template <auto P, auto M>
inline constexpr IntField recInt{
    [](const TData& d, int) { return static_cast<std::int64_t>((d.*P).*M); },
    [](TData& d, int, std::int64_t v) { input_detail::assignInt((d.*P).*M, v); }};

// --- Rows --------------------------------------------------------------------------

// Take-over group of a load-case inflow field: a confirmed value clears it.
enum class TakeOver : std::uint8_t { None, Q, C, F };

// What a handler does after storing (and after the row's hook).
enum class Then : std::uint8_t {
    InputChanged,  // RefreshPage unless NoRefresh
    RefreshPage,   // RefreshPage at once
    EnablePages,   // EnablePages, then InputChanged
    Nothing,
};

enum class NumKind : std::uint8_t {
    Edit,    // a bare TEditFloat (caption and unit as labels beside it)
    Frame2,  // TVarFrame2: caption, prompt, edit, unit
    Frame3,  // TVarFrame3: caption, hint line, prompt, edit, unit
};

// The upper end of a range that has only a lower one ("Minimum: 60 s",
// "Erforderlich: ..."): beyond every entry, so the pair is on and its lower
// value colours.
inline constexpr double kNoUpperLimit = 1e300;

// Limits of a numeric input: permitted range min..max (red outside), guide
// range lo..hi (yellow outside); a pair whose lower value is not below its
// upper value is off.  decimals >= 0 rounds the limits (SetLimits).  hint is
// the hint line of a TVarFrame3 (the frame's SetLimits writes it).
struct Guide {
    double min = 0, lo = 0, hi = 0, max = 0;
    int decimals = -1;
    const char* hint = nullptr;
};

struct NumRow {
    const char* name;                 // objectName of the edit or frame
    NumField field;
    bool percent = false;             // the field holds a fraction; the page shows percent
    bool whole = false;               // a count: the edit takes, shows and stores whole numbers
    TakeOver group = TakeOver::None;
    Guide guide{};
    int help = 0;                     // help context (0: none)
    NumKind kind = NumKind::Edit;
    const char* caption = nullptr;    // frame caption, or the label before an edit
    const char* unit = nullptr;       // HTML
    const char* prompt = nullptr;     // frame prompt
    void (*hook)(TA131Dlg& dlg, TEditFloat* sender) = nullptr;  // after the store
    Then then = Then::InputChanged;   // used when group is None
    // Asked before a number the user entered is stored, with the load case
    // and the value the field would get (percent rows divided by 100): null
    // takes it; a reason (a source text for TA131Dlg::tr) has the edit refuse it.
    const char* (*refuse)(const TA131Dlg& dlg, const NumRow& row, int k, double v) = nullptr;
};

// A check box (radio = false): ticked sets the bits of mask, unticked clears
// them (inverted swaps both).  A radio button (radio = true): checked sets
// the bits of mask to value; it shows checked while (field & mask) == value.
// A row without field only runs its hook and then-step.
struct ButtonRow {
    const char* name;
    IntField field{};
    std::uint32_t mask = 0;
    std::uint32_t value = 0;
    bool radio = false;
    bool inverted = false;
    int help = 0;
    const char* caption = nullptr;
    void (*hook)(TA131Dlg& dlg, QAbstractButton* sender) = nullptr;
    Then then = Then::InputChanged;
    // The tick the loader shows, where it is not the field's bits.
    bool (*ticked)(const TA131Dlg& dlg) = nullptr;
    // Unticking a check box writes field & clearMask (where nonzero) instead
    // of clearing the bits of mask.
    std::uint32_t clearMask = 0;
};

// A combo box with its items ("\n"-separated).  Without own hooks the index is
// the field's value (an index outside the items shows no selection).  index:
// the item to show for the working copy (-1 none); changed: stores the chosen
// item instead of writing the field.
struct ComboRow {
    const char* name;
    const char* items;
    IntField field{};
    int help = 0;
    const char* caption = nullptr;
    int (*index)(const TA131Dlg& dlg) = nullptr;
    void (*changed)(TA131Dlg& dlg, QComboBox* sender, int item) = nullptr;
    void (*hook)(TA131Dlg& dlg, QComboBox* sender) = nullptr;
    Then then = Then::InputChanged;
};

// --- Binding -------------------------------------------------------------------------

// Creates the control of row (objectName := name, or row.name when name is
// empty) with parent, or takes the one of that name already under the dialog;
// sets texts, limits and help context, and connects it to its handler (a
// control bound already is returned as it is).  The
// result is the control (for a frame the frame; editOf gives its edit).
QWidget* bindNumber(TA131Dlg& dlg, const NumRow& row, QWidget* parent, const QString& name = {});
QAbstractButton* bindButton(TA131Dlg& dlg, const ButtonRow& row, QWidget* parent, const QString& name = {});
QComboBox* bindCombo(TA131Dlg& dlg, const ComboRow& row, QWidget* parent, const QString& name = {});

// Fills every bound control under root (root included) from DlgData, in the
// order of the widget tree (depth first, each parent's children in the order
// they were created).
void loadInputs(TA131Dlg& dlg, QWidget* root);
// Fills one bound control.
void loadInput(TA131Dlg& dlg, QWidget* control);

// The handlers, callable directly (tests, pages that confirm for the user).
void numberConfirmed(TA131Dlg& dlg, const NumRow& row, TEditFloat* sender);
void buttonClicked(TA131Dlg& dlg, const ButtonRow& row, QAbstractButton* sender);
void comboChosen(TA131Dlg& dlg, const ComboRow& row, QComboBox* sender, int item);

// Sets the tick of a bound check box or radio button from a program step as a
// user click would: when the state changes the button's click handler runs
// (for a radio button only when it becomes checked).
void setTick(TA131Dlg& dlg, QAbstractButton* button, bool on);

// The row a control was bound with (null when it was not bound with that kind).
const NumRow* numberRowOf(const QWidget* control);
const ButtonRow* buttonRowOf(const QWidget* control);
const ComboRow* comboRowOf(const QWidget* control);

// --- Finding controls ----------------------------------------------------------------

// The control named name under root (the dialog or a page), or null.
QWidget* controlNamed(const QWidget* root, const QString& name);
template <class T>
T* controlNamed(const QWidget* root, const QString& name)
{
    return qobject_cast<T*>(controlNamed(root, name));
}
// The numeric edit of a bare TEditFloat or of an input frame (null otherwise).
TEditFloat* editOf(QWidget* control);
TEditFloat* editNamed(const QWidget* root, const QString& name);

// --- Layout helpers ------------------------------------------------------------------

// Binds rows and lays them out as lines of grid from line `line` on: a bare
// edit as caption | edit | unit, a frame across the three columns.  Returns
// the next free line.
int layoutNumbers(TA131Dlg& dlg, std::span<const NumRow> rows, QGridLayout* grid, QWidget* parent, int line = 0);

// --- Refresh switch ------------------------------------------------------------------

// Sets the dialog's NoRefresh for its lifetime and restores the former value
// when it ends, also when an exception leaves the scope.
class NoRefreshScope {
public:
    explicit NoRefreshScope(TMainDlg& dlg, bool value = true);
    ~NoRefreshScope();
    NoRefreshScope(const NoRefreshScope&) = delete;
    NoRefreshScope& operator=(const NoRefreshScope&) = delete;

private:
    TMainDlg& FDlg;
    bool FOld;
};

}  // namespace velmora
