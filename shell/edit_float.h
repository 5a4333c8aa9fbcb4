// TEditFloat: single-line edit for one floating-point value.
//
// - While typing only the characters of a number get through: digits, one
//   decimal separator (both "," and "." type the separator of the user's
//   locale) and a sign "-" in front of the number.  Every other character,
//   and a character where the text would be no number with it (a minus
//   inside or behind the digits, a digit before the minus), is refused, and
//   a hint names it.  A key that would make the text a number beyond the range of
//   a double is refused.  Shortcuts (copy, undo ...) and navigation keys
//   (the cursor keys, Home, End ...) keep their usual meaning.
// - A paste (or drop) must be a number by itself: sign, digits, one decimal
//   separator ("," or "."), an exponent; it is inserted as typing would
//   insert it (a number with exponent in plain notation), or refused whole
//   with a hint when it is no number, when the text would be no number with
//   it where it goes, or when the field could not hold the result.
// - Escape empties the text (the value stays until the next confirmation);
//   Enter confirms.  Neither key reaches the surrounding dialog.  Tab
//   confirms as well, also when the focus has nowhere to go.
// - Confirmation (Validate): on Enter, on Tab, when the focus leaves the
//   control within its window, and when called directly.  A text that is
//   still the one the program gave the control (SetValue, SetValueFixed,
//   SetAsString, or the last confirmation) is not read again: the value
//   stays exactly as it was set, and Typed() is false.  Any other text is
//   converted with the locale's decimal separator; a number is compared
//   with the number held, not with the text shown: the number held (or the
//   number held as the general format writes it) changes nothing and
//   Typed() is false.  A text that is no number gives the missing value; a
//   number beyond the range of a double, or one that CheckValue turns down,
//   is refused (the text goes back, a hint says why).  An edit of whole
//   numbers (WholeNumber) takes a number with a fraction as the whole
//   number "%.0f" shows (halves away from zero), shows that number and says
//   so in a hint.  Then the colours are updated and OnValidate is emitted,
//   also when nothing changed: handlers that store the value look at
//   Typed().
// - Colours: guide range ValueLo..ValueHi (yellow outside), permitted range
//   ValueMin..ValueMax (red outside, with white text).  A pair whose lower
//   value is not below its upper value is off; a limit equal to the missing
//   value is ignored; the limits are widened by the factors 0.999 (lower) and
//   1.001 (upper).  The missing value shows the standard colours (with
//   HideMissing its text is written in the background colour).
// - Numbers are written in plain notation (no exponent), up to 15
//   significant digits; a value that is not finite is shown as an empty
//   entry and held as the missing value.
//
// Values are long double (x87 extended precision), as are all comparisons.
#pragma once

#include "shell/input_edit.h"

#include <QColor>

#include <functional>

namespace velmora {

class TEditFloat : public TInputEdit {
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString AsString READ GetAsString WRITE SetAsString)
    Q_PROPERTY(bool HideMissing READ HideMissing WRITE SetHideMissing)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(double Value READ ValueAsDouble WRITE SetValueAsDouble)
    Q_PROPERTY(double ValueMissing READ ValueMissingAsDouble WRITE SetValueMissingAsDouble)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TEditFloat(QWidget* AOwner = nullptr);

    // Properties.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);  // right-aligned text for taRightJustify, left otherwise
    bool HideMissing() const { return FHideMissing; }
    void SetHideMissing(bool b) { FHideMissing = b; }
    QString DisplayFormat() const { return FDisplayFormat; }
    // Stores the pattern; a changed pattern rewrites the value in the general
    // number format (the pattern itself never shapes the text).
    void SetDisplayFormat(const QString& s);

    long double Value() const { return FValue; }
    long double ValueMissing() const { return FValueMissing; }
    long double ValueMax() const { return FValueMax; }
    long double ValueHi() const { return FValueHi; }
    long double ValueLo() const { return FValueLo; }
    long double ValueMin() const { return FValueMin; }

    // Sets the value and writes it in plain notation (up to 15 significant
    // digits, the locale's decimal separator), then recolours.  A value that
    // is not finite becomes the missing value with an empty text.
    virtual void SetValue(long double x);
    // Each stores its limit and recolours; the text is not converted again.
    virtual void SetValueMissing(long double x);
    virtual void SetValueMax(long double x);
    virtual void SetValueHi(long double x);
    virtual void SetValueLo(long double x);
    virtual void SetValueMin(long double x);
    // Sets the value and writes it with the given decimals (halves away from
    // zero), or with as many more as it needs where those would show
    // another number (a page's fixed format that never shows a number cut:
    // 0.4 with no decimals is "0,4").  Not finite: as SetValue.
    void SetValueFixed(long double x, int decimals);
    // Sets the text; when it converts, the value follows and the control
    // recolours; otherwise value and colours stay.  Emits no OnValidate.
    virtual void SetAsString(const QString& s);
    virtual QString GetAsString() const;

    void SetLoHi(long double VLo, long double VHi);      // both guide values, one recolouring
    void SetMinMax(long double VMin, long double VMax);  // both permitted limits, one recolouring
    // The four limits rounded to Decimals places (halves to even; Decimals is
    // held to 0..15), assigned in the order ValueMin, ValueLo, ValueHi, ValueMax.
    void SetLimits(long double aMin, long double aLo, long double aHi, long double aMax, int Decimals);

    // Confirms the text now, recolours and emits OnValidate (as Enter does).
    void Validate();
    // Whether the last confirmation took a value the user entered (typed,
    // pasted, or set with setText) that differs from the number held.
    bool Typed() const { return FTyped; }
    // An edit of whole numbers (a count): an entry is taken as a whole number.
    bool WholeNumber() const { return FWholeNumber; }
    void SetWholeNumber(bool b) { FWholeNumber = b; }
    // Whether a number entered is the number held: the same double, or the
    // one the general format shows for it (what a confirmation leaves alone).
    static bool IsHeldNumber(long double entered, long double held);
    // How many confirmations this edit refused (each shows its reason).
    int Refusals() const { return FRefusals; }

    // Asked on confirmation for a number the user entered, before the control
    // takes it: an empty answer accepts it; otherwise the answer is the reason
    // the number is refused (the text goes back, a hint gives the reason).
    std::function<QString(long double value)> CheckValue;

    // Current background and text colour, and the standard ones taken at creation.
    QColor Color() const;
    QColor FontColor() const;
    QColor StdColor() const { return FStdColor; }
    QColor StdFontColor() const { return FFontColor; }

    // Conversion used by Validate and SetAsString: blanks around, optional sign
    // (blanks may follow it), digits with at most one locale decimal
    // separator, optional exponent;
    // the number must lie in the range of a double.
    static bool TextToFloat(const QString& text, long double& value);
    // Plain notation (no exponent) with up to 15 significant digits and the
    // locale's decimal separator.
    static QString FloatToStr(long double x);
    // The decimal separator typed for "," and ".".
    static QChar DecimalSeparator();

    // Property helpers for the meta-object system.
    double ValueAsDouble() const { return static_cast<double>(FValue); }
    void SetValueAsDouble(double x) { SetValue(x); }
    double ValueMissingAsDouble() const { return static_cast<double>(FValueMissing); }
    void SetValueMissingAsDouble(double x) { SetValueMissing(x); }

signals:
    // Fired after every confirmation with the control itself.
    void OnValidate(velmora::TEditFloat* Sender);
    // Fired when the control receives the input focus within its window.
    void OnEnter(velmora::TEditFloat* Sender);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QString FilterTyped(const QString& typed) override;
    QString FilterPaste(const QString& pasted) override;

private:
    enum class TReading { Number, NoNumber, TooLarge };
    static TReading ReadNumber(const QString& text, long double& value);
    // Sets the text the program gives the control.
    void SetGivenText(const QString& s);
    // Puts back the text of the last confirmation and shows why.
    void RefuseEntry(const QString& reason);
    void UpdateColors();
    // The character the key filter lets through for ch typed at pos into
    // text (the text without the selection), or a null QChar.
    QChar FilterChar(QChar ch, const QString& text, qsizetype pos) const;
    // Where typed or pasted text goes: the selection's start, else the cursor.
    qsizetype InsertPosition() const;

    TAlignment FAlignment = taRightJustify;
    QColor FFontColor;
    QColor FStdColor;
    QString FDisplayFormat;
    long double FValue = 0;
    long double FValueMissing = 0;
    long double FValueMax = 0;
    long double FValueHi = 0;
    long double FValueLo = 0;
    long double FValueMin = 0;
    bool FHideMissing = false;
    QString FGivenText;  // the text the program gave (or the user confirmed) last
    bool FTyped = false;
    bool FWholeNumber = false;
    int FRefusals = 0;
};

}  // namespace velmora
