// TEditFloat: single-line edit for one floating-point value.
//
// - While typing only the characters of a number get through: digits, one
//   sign "-", one decimal separator (both "," and "." type the separator of
//   the user's locale) and the characters "#", "$", "%", "'" (which make the
//   text unreadable).  Shortcuts (copy, paste, undo ...) and navigation keys
//   keep their usual meaning.
// - Escape empties the text (the value stays until the next confirmation);
//   Enter confirms.  Neither key reaches the surrounding dialog.
// - Confirmation (Validate): on Enter, when the focus leaves the control
//   within its window, and when called directly.  The text is converted with
//   the locale's decimal separator; a text that is no number gives the
//   missing value.  Then the colours are updated and OnValidate is emitted,
//   also when the value did not change.
// - Colours: guide range ValueLo..ValueHi (yellow outside), permitted range
//   ValueMin..ValueMax (red outside, with white text).  A pair whose lower
//   value is not below its upper value is off; a limit equal to the missing
//   value is ignored; the limits are widened by the factors 0.999 (lower) and
//   1.001 (upper).  The missing value shows the standard colours (with
//   HideMissing its text is written in the background colour).
//
// Values are long double (x87 extended precision), as are all comparisons.
#pragma once

#include <QColor>
#include <QLineEdit>

namespace velmora {

class TEditFloat : public QLineEdit {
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

    // Sets the value and writes it in the general number format (up to 15
    // significant digits, the locale's decimal separator), then recolours.
    virtual void SetValue(long double x);
    // Each stores its limit and recolours; the text is not converted again.
    virtual void SetValueMissing(long double x);
    virtual void SetValueMax(long double x);
    virtual void SetValueHi(long double x);
    virtual void SetValueLo(long double x);
    virtual void SetValueMin(long double x);
    // Sets the text; when it converts, the value follows and the control
    // recolours; otherwise value and colours stay.  Emits no OnValidate.
    virtual void SetAsString(const QString& s);
    virtual QString GetAsString() const;

    void SetLoHi(long double VLo, long double VHi);      // both guide values, one recolouring
    void SetMinMax(long double VMin, long double VMax);  // both permitted limits, one recolouring
    // The four limits rounded to Decimals places (halves to even; Decimals is
    // held to 0..15), assigned in the order ValueMin, ValueLo, ValueHi, ValueMax.
    void SetLimits(long double aMin, long double aLo, long double aHi, long double aMax, int Decimals);

    // Converts the text now, recolours and emits OnValidate (as Enter does).
    void Validate();

    // Current background and text colour, and the standard ones taken at creation.
    QColor Color() const;
    QColor FontColor() const;
    QColor StdColor() const { return FStdColor; }
    QColor StdFontColor() const { return FFontColor; }

    // Conversion used by Validate and SetAsString: blanks around, optional sign,
    // digits with at most one locale decimal separator, optional exponent.
    static bool TextToFloat(const QString& text, long double& value);
    // The general number format with the locale's decimal separator.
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
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void UpdateColors();
    // The character the key filter lets through for ch, or a null QChar.
    QChar FilterChar(QChar ch, const QString& text) const;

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
};

}  // namespace velmora
