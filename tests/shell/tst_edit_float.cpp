// TEditFloat: key filter, conversion, colours, limits and confirmation.

#include "shell/edit_float.h"

#include <QClipboard>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QGuiApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <utility>

using velmora::TEditFloat;
using velmora::TInputEdit;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

void useGerman() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
void useC() { QLocale::setDefault(QLocale::c()); }

// Types text key by key (also characters that have no key of their own; a
// character beyond U+FFFF comes as one key with both surrogate halves, as a
// keyboard or an emoji picker sends it).
void typeText(QWidget* w, const QString& text)
{
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 128)
            QTest::keyClick(w, char(cp));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&cp, 1), Qt::NoModifier);
    }
}

// Two edits one above the other in window w, for moving the focus from the
// first to the second.
std::pair<TEditFloat*, TEditFloat*> twoEdits(QWidget& w)
{
    auto* first = new TEditFloat(&w);
    auto* second = new TEditFloat(&w);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(first);
    layout->addWidget(second);
    return {first, second};
}

}  // namespace

class TestEditFloat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        std::setlocale(LC_NUMERIC, "C");
    }
    void init() { useGerman(); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void newControlHoldsTheMissingValue()
    {
        TEditFloat e;
        QCOMPARE(e.Value(), 0.0L);
        QCOMPARE(e.ValueMissing(), 0.0L);
        QCOMPARE(e.text(), QString());
        QCOMPARE(e.Alignment(), TEditFloat::taRightJustify);
        QVERIFY(e.alignment() & Qt::AlignRight);
        QCOMPARE(e.size(), QSize(61, 19));
        QCOMPARE(e.Color(), e.StdColor());
        e.SetAlignment(TEditFloat::taCenter);  // centre shows left-aligned
        QVERIFY(e.alignment() & Qt::AlignLeft);
    }

    void colours_data()
    {
        QTest::addColumn<double>("missing");
        QTest::addColumn<double>("vmin");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("vmax");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");  // std, yellow, red

        // Guide 10..20, permitted 5..30.
        QTest::newRow("9.995 inside lower tolerance") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 9.995 << "std";
        QTest::newRow("9.98 below guide") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 9.98 << "yellow";
        QTest::newRow("10 at guide") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 10.0 << "std";
        QTest::newRow("15 inside") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 15.0 << "std";
        QTest::newRow("20 at guide") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 20.0 << "std";
        QTest::newRow("20.01 inside upper tolerance") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 20.01 << "std";
        QTest::newRow("20.03 above guide") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 20.03 << "yellow";
        QTest::newRow("5 at minimum, below guide") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 5.0 << "yellow";
        QTest::newRow("4.996 inside minimum tolerance") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 4.996 << "yellow";
        QTest::newRow("4.99 below minimum") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 4.99 << "red";
        QTest::newRow("4 below minimum") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 4.0 << "red";
        QTest::newRow("30 at maximum") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 30.0 << "yellow";
        QTest::newRow("30.02 inside maximum tolerance") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 30.02 << "yellow";
        QTest::newRow("30.04 above maximum") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 30.04 << "red";
        QTest::newRow("31 above maximum") << 0.0 << 5.0 << 10.0 << 20.0 << 30.0 << 31.0 << "red";
        // A limit equal to the missing value is ignored.
        QTest::newRow("min = missing: -5 not red") << 0.0 << 0.0 << 0.0 << 0.0 << 100.0 << -5.0 << "std";
        QTest::newRow("100 at maximum") << 0.0 << 0.0 << 0.0 << 0.0 << 100.0 << 100.0 << "std";
        QTest::newRow("100.2 above maximum") << 0.0 << 0.0 << 0.0 << 0.0 << 100.0 << 100.2 << "red";
        QTest::newRow("lo = missing -1 ignored") << -1.0 << 0.0 << -1.0 << 10.0 << 0.0 << -5.0 << "std";
        QTest::newRow("hi = missing ignored") << 10.0 << 0.0 << 1.0 << 10.0 << 0.0 << 50.0 << "std";
        // All zero: never a colour.
        QTest::newRow("defaults, positive") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 5.0 << "std";
        QTest::newRow("defaults, negative") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << -5.0 << "std";
        // A pair whose lower value is not below its upper value is off.
        QTest::newRow("guide pair reversed") << 0.0 << 0.0 << 20.0 << 10.0 << 0.0 << 5.0 << "std";
        QTest::newRow("guide pair equal") << 0.0 << 0.0 << 10.0 << 10.0 << 0.0 << 50.0 << "std";
        QTest::newRow("limit pair reversed") << 0.0 << 30.0 << 0.0 << 0.0 << 5.0 << 1.0 << "std";
        // Negative limits: the tolerance lies inside the range.
        QTest::newRow("-9.995 below -9.99") << 99.0 << 0.0 << -10.0 << -5.0 << 0.0 << -9.995 << "yellow";
        QTest::newRow("-9.98 inside") << 99.0 << 0.0 << -10.0 << -5.0 << 0.0 << -9.98 << "std";
        QTest::newRow("-5.006 inside") << 99.0 << 0.0 << -10.0 << -5.0 << 0.0 << -5.006 << "std";
        QTest::newRow("-5.004 above -5.005") << 99.0 << 0.0 << -10.0 << -5.0 << 0.0 << -5.004 << "yellow";
        QTest::newRow("-5.0 above -5.005") << 99.0 << 0.0 << -10.0 << -5.0 << 0.0 << -5.0 << "yellow";
        // Red beats yellow on both sides.
        QTest::newRow("both exceeded, low") << 99.0 << 5.0 << 10.0 << 20.0 << 30.0 << -100.0 << "red";
        QTest::newRow("both exceeded, high") << 99.0 << 5.0 << 10.0 << 20.0 << 30.0 << 100.0 << "red";
    }

    void colours()
    {
        QFETCH(double, missing);
        QFETCH(double, vmin);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, vmax);
        QFETCH(double, value);
        QFETCH(QString, expected);
        TEditFloat e;
        e.SetValueMissing(missing);
        e.SetMinMax(vmin, vmax);
        e.SetLoHi(lo, hi);
        e.SetValue(value);
        const QColor bg = expected == "red" ? kRed : expected == "yellow" ? kYellow : e.StdColor();
        const QColor fg = expected == "red" ? kWhite : e.StdFontColor();
        QCOMPARE(e.Color(), bg);
        QCOMPARE(e.FontColor(), fg);
    }

    void colourChangesRestoreTheFont()
    {
        TEditFloat e;
        e.SetLimits(5, 10, 20, 30, 2);
        e.SetValue(40);
        QCOMPARE(e.Color(), kRed);
        QCOMPARE(e.FontColor(), kWhite);
        e.SetValue(25);
        QCOMPARE(e.Color(), kYellow);
        QCOMPARE(e.FontColor(), e.StdFontColor());
        e.SetValue(15);
        QCOMPARE(e.Color(), e.StdColor());
    }

    void missingValueShowsStandardColours()
    {
        TEditFloat e;
        e.SetValueMissing(-1);
        e.SetLimits(5, 10, 20, 30, 2);
        e.SetValue(40);
        QCOMPARE(e.Color(), kRed);
        e.SetValue(-1);
        QCOMPARE(e.Color(), e.StdColor());
        QCOMPARE(e.FontColor(), e.StdFontColor());
        // Through a text that is no number as well.
        e.SetValue(2);
        QCOMPARE(e.Color(), kRed);
        e.setText(QStringLiteral("abc"));
        e.Validate();
        QCOMPARE(e.Value(), -1.0L);
        QCOMPARE(e.Color(), e.StdColor());
        // HideMissing writes the missing value in the background colour.
        e.SetHideMissing(true);
        e.SetValue(-1);
        QCOMPARE(e.FontColor(), e.StdColor());
        e.SetValue(15);
        QCOMPARE(e.FontColor(), e.StdFontColor());
    }

    void limitSettersRecolour()
    {
        TEditFloat e;
        e.SetValue(50);
        QCOMPARE(e.Color(), e.StdColor());
        e.SetValueMin(1);
        e.SetValueMax(10);
        QCOMPARE(e.Color(), kRed);
        e.SetValueMax(100);
        QCOMPARE(e.Color(), e.StdColor());
        e.SetValueLo(1);
        e.SetValueHi(20);
        QCOMPARE(e.Color(), kYellow);
        e.SetValueMissing(50);
        QCOMPARE(e.Color(), e.StdColor());
        QCOMPARE(e.text(), QStringLiteral("50"));  // the text is not converted again
    }

    void setLimitsRounds_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.954, 2") << 0.954 << 2 << 0.95;
        QTest::newRow("0.956, 2") << 0.956 << 2 << 0.96;
        QTest::newRow("2.5, 0 to even") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5, 0 to even") << 3.5 << 0 << 4.0;
        QTest::newRow("-2.5, 0 to even") << -2.5 << 0 << -2.0;
        QTest::newRow("1234.5, -3 held to 0") << 1234.5 << -3 << 1234.0;
        QTest::newRow("40 held to 15") << 0.12345678901234568 << 40 << 0.123456789012346;
        QTest::newRow("1e30, 2 beyond whole numbers") << 1e30 << 2 << 1e30;
    }

    void setLimitsRounds()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, rounded);
        TEditFloat e;
        e.SetLimits(x, x, x, x, decimals);
        for (long double v : {e.ValueMin(), e.ValueLo(), e.ValueHi(), e.ValueMax()})
            QCOMPARE(static_cast<double>(v), rounded);
    }

    void setLimitsOrder()
    {
        TEditFloat e;
        e.SetLimits(1, 2, 3, 4, 0);
        QCOMPARE(e.ValueMin(), 1.0L);
        QCOMPARE(e.ValueLo(), 2.0L);
        QCOMPARE(e.ValueHi(), 3.0L);
        QCOMPARE(e.ValueMax(), 4.0L);
    }

    void keyFilter_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("named");  // the refused characters the hint names
        QTest::newRow("de: full stop types comma") << true << "1.5" << "1,5" << "";
        QTest::newRow("de: second comma refused") << true << "1,5,2" << "1,52" << ",";
        QTest::newRow("de: full stop after comma refused") << true << "1,5.2" << "1,52" << ".";
        QTest::newRow("C: comma types full stop") << false << "1,5" << "1.5" << "";
        QTest::newRow("C: second separator refused") << false << "1.5,2.3" << "1.523" << ".";
        QTest::newRow("one minus only") << true << "-5-" << "-5" << "-";
        QTest::newRow("minus inside refused") << true << "5-3" << "53" << "-";
        QTest::newRow("minus behind refused") << true << "12-" << "12" << "-";
        QTest::newRow("minus after separator refused") << true << "1,-3" << "1,3" << "-";
        QTest::newRow("minus for an exponent refused") << false << "1e-320" << "1320" << "-";
        QTest::newRow("letters and blanks refused") << true << "a1 b2x" << "12" << "x";
        QTest::newRow("percent") << true << "12%" << "12" << "%";
        QTest::newRow("hash") << true << "1#2" << "12" << "#";
        QTest::newRow("dollar") << true << "$" << "" << "$";
        QTest::newRow("apostrophe") << true << "'" << "" << "'";
        QTest::newRow("exponent letter refused") << false << "1e23" << "123" << "e";
        QTest::newRow("umlaut refused") << true << QString::fromUtf8("ä7§") << "7" << QString::fromUtf8("§");
        QTest::newRow("emoji refused") << true << QString::fromUtf8("1\U0001F600" "2") << "12"
                                       << QString::fromUtf8("\U0001F600");
    }

    // Only the characters of a number get in; a refused key names its
    // character in the hint (keys come one at a time: the last one refused).
    void keyFilter()
    {
        QFETCH(bool, german);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, named);
        german ? useGerman() : useC();
        TEditFloat e;
        typeText(&e, keys);
        QCOMPARE(e.text(), shown);
        // A character of numbers (sign, separator, digit) is named as out of place.
        const bool numberChar = named.size() == 1 && QStringLiteral(",-.0123456789").contains(named);
        if (named.isEmpty())
            QVERIFY2(e.LastHint().isEmpty(), qPrintable(e.LastHint()));
        else if (numberChar)
            QCOMPARE(e.LastHint(), QStringLiteral("„%1“ passt an dieser Stelle nicht in die Zahl.").arg(named));
        else
            QCOMPARE(e.LastHint(), QStringLiteral("Das Zeichen „%1“ gehört nicht in diese Zahl und wird nicht übernommen.")
                                       .arg(named));
    }

    // A minus goes only where a number holds it: in front of it.  Typed
    // anywhere else it is refused with the hint, and Return stores the
    // number as it stands, never the missing value.
    void minusOnlyWhereANumberHoldsIt_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("5-3") << "5-3" << "53" << 53.0;
        QTest::newRow("12-") << "12-" << "12" << 12.0;
        QTest::newRow("1-3") << "1-3" << "13" << 13.0;
    }

    void minusOnlyWhereANumberHoldsIt()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(double, value);
        TEditFloat e;
        e.SetValueMissing(-99);
        e.SetValue(7);
        e.selectAll();
        QTest::keyClicks(&e, keys);
        QCOMPARE(e.text(), shown);
        QCOMPARE(e.LastHint(), QStringLiteral("„-“ passt an dieser Stelle nicht in die Zahl."));
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(static_cast<double>(e.Value()), value);
    }

    // In front of the digits a minus is a sign: typed first, or typed at the
    // start of a number already there; but only once, and no digit goes in
    // front of it.  After an exponent (a text the program gave) it is the
    // exponent's sign.
    void leadingMinusStillWorks()
    {
        TEditFloat e;
        e.SetValueMissing(-99);
        e.SetValue(7);
        e.selectAll();
        QTest::keyClicks(&e, "-2,5");
        QVERIFY2(e.LastHint().isEmpty(), qPrintable(e.LastHint()));
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(e.Value(), -2.5L);

        e.SetValue(12);
        e.home(false);
        QTest::keyClicks(&e, "-");
        QCOMPARE(e.text(), QStringLiteral("-12"));
        QVERIFY2(e.LastHint().isEmpty(), qPrintable(e.LastHint()));
        e.home(false);
        QTest::keyClicks(&e, "-");
        QTest::keyClicks(&e, "3");
        QCOMPARE(e.text(), QStringLiteral("-12"));
        QCOMPARE(e.LastHint(), QStringLiteral("„3“ passt an dieser Stelle nicht in die Zahl."));
        // Replacing the selected sign with a digit is fine.
        e.setSelection(0, 1);
        QTest::keyClicks(&e, "3");
        QCOMPARE(e.text(), QStringLiteral("312"));
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(e.Value(), 312.0L);

        // A number written with leading blanks (as the inflow pages write
        // theirs): the sign goes in front of the blanks, a digit does not.
        e.SetAsString(QStringLiteral("  12,5"));
        e.home(false);
        QTest::keyClicks(&e, "3");
        QCOMPARE(e.text(), QStringLiteral("  12,5"));
        QTest::keyClicks(&e, "-");
        QCOMPARE(e.text(), QStringLiteral("-  12,5"));
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(e.Value(), -12.5L);

        e.SetAsString(QStringLiteral("1,5E3"));
        e.setCursorPosition(4);
        QTest::keyClicks(&e, "-");
        QCOMPARE(e.text(), QStringLiteral("1,5E-3"));
        QTest::keyClicks(&e, "-");
        QCOMPARE(e.text(), QStringLiteral("1,5E-3"));
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(e.Value(), 0.0015L);
    }

    // The characters of another platform's cursor keys are no keys here:
    // typed into a value they change nothing, and the value stays.
    void oddCharactersChangeNothing()
    {
        for (const char* typed : {"#", "$", "%", "'"}) {
            TEditFloat e;
            e.SetValueMissing(-1);
            e.SetValue(12);
            e.end(false);
            QTest::keyClicks(&e, QLatin1String(typed));
            QCOMPARE(e.text(), QStringLiteral("12"));
            QVERIFY2(e.LastHint().contains(QStringLiteral("„%1“").arg(QLatin1String(typed))), qPrintable(e.LastHint()));
            QTest::keyClick(&e, Qt::Key_Return);
            QCOMPARE(double(e.Value()), 12.0);
        }
        // Several refused characters at once (an input method) are named together.
        TEditFloat m;
        QInputMethodEvent ime(QString(), {});
        ime.setCommitString(QStringLiteral("1%2#%"));
        QApplication::sendEvent(&m, &ime);
        QCOMPARE(m.text(), QStringLiteral("12"));
        QCOMPARE(m.LastHint(), QStringLiteral("Die Zeichen „%#“ gehören nicht in diese Zahl und werden nicht übernommen."));
    }

    // A character beyond U+FFFF is a character like any other: typed, it is
    // refused with the hint and the number stays a number; pasted with
    // digits, the paste is refused and the previous value stays.
    void charactersBeyondTheBasicPlaneAreFiltered()
    {
        const QString withEmoji = QString::fromUtf8("1\U0001F600" "2");
        TEditFloat e;
        e.SetValue(7);
        e.selectAll();
        typeText(&e, withEmoji);
        QCOMPARE(e.text(), QStringLiteral("12"));
        QVERIFY2(e.LastHint().contains(QStringLiteral("„") + QString::fromUtf8("\U0001F600") + QStringLiteral("“")),
                 qPrintable(e.LastHint()));
        e.Validate();
        QCOMPARE(double(e.Value()), 12.0);

        TEditFloat p;
        p.SetValue(7);
        p.selectAll();
        p.PasteText(withEmoji);
        QCOMPARE(p.text(), QStringLiteral("7"));
        QCOMPARE(p.LastHint(), QStringLiteral("Nur eine Zahl kann eingefügt werden."));
        p.Validate();
        QCOMPARE(double(p.Value()), 7.0);

        // The same character from an input method.
        TEditFloat m;
        m.SetValue(7);
        m.selectAll();
        QInputMethodEvent ime(QString(), {});
        ime.setCommitString(withEmoji);
        QApplication::sendEvent(&m, &ime);
        QCOMPARE(m.text(), QStringLiteral("12"));
        QVERIFY(!m.LastHint().isEmpty());
    }

    void editingKeysStillWork()
    {
        TEditFloat e;
        QTest::keyClicks(&e, "123");
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("12"));
        QTest::keyClick(&e, Qt::Key_Home);
        QTest::keyClick(&e, Qt::Key_Delete);
        QCOMPARE(e.text(), QStringLiteral("2"));
        QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);  // select all
        QTest::keyClicks(&e, "9");
        QCOMPARE(e.text(), QStringLiteral("9"));
        // The cursor keys move the cursor.
        e.setText(QStringLiteral("1234"));
        QTest::keyClick(&e, Qt::Key_End);
        QCOMPARE(e.cursorPosition(), 4);
        QTest::keyClick(&e, Qt::Key_Left);
        QTest::keyClick(&e, Qt::Key_Left);
        QCOMPARE(e.cursorPosition(), 2);
        QTest::keyClick(&e, Qt::Key_Right);
        QCOMPARE(e.cursorPosition(), 3);
        QTest::keyClick(&e, Qt::Key_Home);
        QCOMPARE(e.cursorPosition(), 0);
        QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(e.selectedText(), QStringLiteral("1"));
        QTest::keyClicks(&e, "5");
        QCOMPARE(e.text(), QStringLiteral("5234"));
        QVERIFY2(e.LastHint().isEmpty(), qPrintable(e.LastHint()));
    }

    void enterConverts_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<double>("value");
        QTest::newRow("de 1,5") << true << "1,5" << true << 1.5;
        QTest::newRow("de 1.5 is no number") << true << "1.5" << false << 0.0;
        QTest::newRow("C 1.5") << false << "1.5" << true << 1.5;
        QTest::newRow("C 1,5 is no number") << false << "1,5" << false << 0.0;
        QTest::newRow("blanks around") << true << "  -2,25 " << true << -2.25;
        QTest::newRow("plus sign") << true << "+4" << true << 4.0;
        QTest::newRow("leading separator") << true << ",5" << true << 0.5;
        QTest::newRow("trailing separator") << true << "3," << true << 3.0;
        QTest::newRow("exponent") << true << "1,5E3" << true << 1500.0;
        QTest::newRow("bad exponent") << true << "1E" << false << 0.0;
        QTest::newRow("minus behind") << true << "5-" << false << 0.0;
        QTest::newRow("two signs") << true << "--5" << false << 0.0;
        QTest::newRow("sign before leading blanks") << true << "-  12,5" << true << -12.5;
        QTest::newRow("blank inside the digits") << true << "1 2" << false << 0.0;
        QTest::newRow("empty") << true << "" << false << 0.0;
        QTest::newRow("sign only") << true << "-" << false << 0.0;
        QTest::newRow("hash") << true << "#5" << false << 0.0;
        QTest::newRow("thousands separator") << true << "1.000,5" << false << 0.0;
    }

    void enterConverts()
    {
        QFETCH(bool, german);
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(double, value);
        german ? useGerman() : useC();
        TEditFloat e;
        e.SetValueMissing(-99);
        e.SetValue(7);
        e.setText(text);
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(static_cast<double>(e.Value()), converts ? value : -99.0);
        QCOMPARE(e.text(), text);  // the text itself is not rewritten
    }

    void escapeClearsTextButKeepsValue()
    {
        TEditFloat e;
        e.SetValueMissing(-1);
        e.SetValue(12.5);
        QSignalSpy spy(&e, &TEditFloat::OnValidate);
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.text(), QString());
        QCOMPARE(e.Value(), 12.5L);
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(&e, Qt::Key_Enter);
        QCOMPARE(e.Value(), -1.0L);
        QCOMPARE(spy.count(), 1);
    }

    void escapeAndEnterDoNotCloseTheDialog()
    {
        QDialog dlg;
        auto [e, other] = twoEdits(dlg);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        e->setFocus();
        QTest::keyClicks(e, "4");
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(e->Value(), 4.0L);
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.result(), 0);
    }

    void setValueWritesGeneralFormat_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("de 1.5") << true << 1.5 << "1,5";
        QTest::newRow("C 1.5") << false << 1.5 << "1.5";
        QTest::newRow("de 0.1") << true << 0.1 << "0,1";
        QTest::newRow("whole") << true << 1234567.0 << "1234567";
        QTest::newRow("no thousands separator") << true << 1234.25 << "1234,25";
        QTest::newRow("15 significant digits") << false << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("large in plain notation") << true << 1e20 << "100000000000000000000";
        QTest::newRow("tiny in plain notation") << true << 1.5e-7 << "0,00000015";
        QTest::newRow("negative tiny") << false << -1.25e-6 << "-0.00000125";
        QTest::newRow("large with digits") << false << 1.5e16 << "15000000000000000";
        QTest::newRow("missing value written as number") << true << 0.0 << "0";
    }

    void setValueWritesGeneralFormat()
    {
        QFETCH(bool, german);
        QFETCH(double, value);
        QFETCH(QString, shown);
        german ? useGerman() : useC();
        TEditFloat e;
        e.SetDisplayFormat(QStringLiteral("#0.00"));
        e.SetValue(value);
        QCOMPARE(e.text(), shown);
        QCOMPARE(e.GetAsString(), shown);
    }

    void displayFormatRewritesOnlyWhenChanged()
    {
        TEditFloat e;
        e.SetValue(2.5);
        e.setText(QStringLiteral("7"));
        e.SetDisplayFormat(QString());  // unchanged: nothing happens
        QCOMPARE(e.text(), QStringLiteral("7"));
        e.SetDisplayFormat(QStringLiteral("#0.000"));
        QCOMPARE(e.DisplayFormat(), QStringLiteral("#0.000"));
        QCOMPARE(e.text(), QStringLiteral("2,5"));
    }

    void setAsString()
    {
        TEditFloat e;
        e.SetLimits(5, 10, 20, 30, 0);
        e.SetValue(15);
        QSignalSpy spy(&e, &TEditFloat::OnValidate);
        e.SetAsString(QStringLiteral("40,5"));
        QCOMPARE(e.Value(), 40.5L);
        QCOMPARE(e.Color(), kRed);
        QCOMPARE(e.GetAsString(), QStringLiteral("40,5"));
        e.SetAsString(QStringLiteral("abc"));  // unreadable: value and colours stay
        QCOMPARE(e.text(), QStringLiteral("abc"));
        QCOMPARE(e.Value(), 40.5L);
        QCOMPARE(e.Color(), kRed);
        QCOMPARE(spy.count(), 0);
    }

    void onValidateFiresOnUnchangedValue()
    {
        TEditFloat e;
        e.SetValue(3);
        QSignalSpy spy(&e, &TEditFloat::OnValidate);
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClick(&e, Qt::Key_Return);
        e.Validate();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).value<TEditFloat*>(), &e);
        QCOMPARE(e.Value(), 3.0L);
        QVERIFY(!e.Typed());
    }

    // The text the program gave is not read again: the value stays exact.
    // Typing makes a confirmation one of the user's; the confirmed text is
    // then the one given, so confirming it again is no input.
    void confirmingTheGivenTextKeepsTheExactValue()
    {
        TEditFloat e;
        QList<bool> typed;
        connect(&e, &TEditFloat::OnValidate, [&typed](TEditFloat* s) { typed << s->Typed(); });
        const double sum = 0.1 + 0.2;  // 0.30000000000000004, shown with 15 digits
        e.SetValue(sum);
        QCOMPARE(e.text(), QStringLiteral("0,3"));
        e.Validate();
        QCOMPARE(e.Value(), static_cast<long double>(sum));
        // A rounded text set by the program: its value stays as the text gave it.
        e.SetAsString(QStringLiteral("   640"));
        e.Validate();
        QCOMPARE(e.Value(), 640.0L);
        // Typed and changed back to the given text: nothing was entered.
        QTest::keyClicks(&e, "1");
        QTest::keyClick(&e, Qt::Key_Backspace);
        e.Validate();
        QTest::keyClicks(&e, "1");
        e.Validate();
        QCOMPARE(e.Value(), 6401.0L);
        e.Validate();
        QCOMPARE(typed, (QList<bool>{false, false, false, true, false}));
        // Escape empties the text: confirming it is input (the missing value).
        QTest::keyClick(&e, Qt::Key_Escape);
        e.Validate();
        QCOMPARE(typed.last(), true);
        QCOMPARE(e.Value(), 0.0L);
    }

    void valuesThatAreNotFiniteAreNotShown()
    {
        TEditFloat e;
        e.SetValueMissing(-1);
        e.SetValue(std::numeric_limits<double>::infinity());
        QCOMPARE(e.text(), QString());
        QCOMPARE(e.Value(), -1.0L);
        e.SetValue(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(e.text(), QString());
        QCOMPARE(e.Value(), -1.0L);
    }

    // A paste goes in as typing would put it, or not at all.
    void pasteFilter_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");  // after selecting the whole text "7" and pasting
        QTest::addColumn<bool>("hint");
        const QString big = QStringLiteral("1") + QString(399, QLatin1Char('0'));
        QTest::newRow("letters") << "abc" << "7" << true;
        QTest::newRow("nan") << "nan" << "7" << true;
        QTest::newRow("inf") << "inf" << "7" << true;
        QTest::newRow("thousands separator") << "1.000,5" << "7" << true;
        QTest::newRow("beyond a double") << "1e400" << "7" << true;
        QTest::newRow("400 digits") << big << "7" << true;
        QTest::newRow("empty") << "" << "7" << true;
        QTest::newRow("full stop types the separator") << " 12.5\n" << "12,5" << false;
        QTest::newRow("comma") << "-0,25" << "-0,25" << false;
        QTest::newRow("plus sign dropped") << "+3" << "3" << false;
        QTest::newRow("exponent in plain notation") << "1,5E3" << "1500" << false;
        QTest::newRow("small exponent") << "2e-7" << "0,0000002" << false;
        QTest::newRow("minus inside") << "5-3" << "7" << true;
        QTest::newRow("minus behind") << "12-" << "7" << true;
    }

    void pasteFilter()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, hint);
        TEditFloat e;
        e.SetValue(7);
        QGuiApplication::clipboard()->setText(pasted);
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.text(), shown);
        QCOMPARE(e.LastHint().isEmpty(), !hint);
        e.Validate();
        QVERIFY(std::isfinite(static_cast<double>(e.Value())));
        // Shift+Insert pastes through the same filter.
        e.SetValue(7);
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(e.text(), shown);
    }

    // The context menu's paste, a drop and input-method text pass the same filters.
    void everyWayInIsFiltered()
    {
        TEditFloat e;
        e.SetValue(7);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        auto pasteFromMenu = [&e] {
            e.selectAll();
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), e.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&e, &menuEvent);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().contains(QLatin1String("Paste"))) paste = a;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        };
        pasteFromMenu();
        QCOMPARE(e.text(), QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
        pasteFromMenu();
        QCOMPARE(e.text(), QStringLiteral("2,5"));

        auto drop = [&e](const QString& text) {
            QMimeData data;
            data.setText(text);
            e.selectAll();
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&e, &enter);
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&e, &dropped);
        };
        e.SetValue(7);
        drop(QStringLiteral("nan"));
        QCOMPARE(e.text(), QStringLiteral("7"));
        drop(QStringLiteral("1e3"));
        QVERIFY(e.text().contains(QLatin1String("1000")));
        QVERIFY(!e.text().contains(QLatin1Char('e')));

        e.SetValue(7);
        e.selectAll();
        QInputMethodEvent ime(QString(), {});
        ime.setCommitString(QStringLiteral("x4y"));
        QApplication::sendEvent(&e, &ime);
        QCOMPARE(e.text(), QStringLiteral("4"));
    }

    void pasteMustFitWhereItGoes()
    {
        TEditFloat e;
        e.SetAsString(QStringLiteral("-1,5"));
        e.setCursorPosition(4);
        e.PasteText(QStringLiteral("25"));  // digits fit
        QCOMPARE(e.text(), QStringLiteral("-1,525"));
        e.PasteText(QStringLiteral("2,5"));  // a second separator: refused whole
        QCOMPARE(e.LastHint(), QStringLiteral("„2,5“ passt an dieser Stelle nicht in die Zahl."));
        e.PasteText(QStringLiteral("-3"));   // a second sign: refused whole
        QCOMPARE(e.LastHint(), QStringLiteral("„-3“ passt an dieser Stelle nicht in die Zahl."));
        QCOMPARE(e.text(), QStringLiteral("-1,525"));
        e.selectAll();
        e.PasteText(QStringLiteral("-3,5"));  // replaces the selection
        QCOMPARE(e.text(), QStringLiteral("-3,5"));
        // A negative number goes in front of digits, never between them.
        e.SetValue(12);
        e.setCursorPosition(1);
        e.PasteText(QStringLiteral("-3"));
        QCOMPARE(e.text(), QStringLiteral("12"));
        QCOMPARE(e.LastHint(), QStringLiteral("„-3“ passt an dieser Stelle nicht in die Zahl."));
        e.setCursorPosition(0);
        e.PasteText(QStringLiteral("-3"));
        QCOMPARE(e.text(), QStringLiteral("-312"));
        // Nor a number before the sign.
        e.setCursorPosition(0);
        e.PasteText(QStringLiteral("4"));
        QCOMPARE(e.text(), QStringLiteral("-312"));
    }

    // The field holds doubles: a number beyond their range is refused as it
    // is typed and when a text holding one is confirmed.
    void numbersTheFieldCannotHoldAreRefused()
    {
        TEditFloat e;
        e.SetValueMissing(-99);
        e.SetValue(7);
        e.selectAll();
        QTest::keyClicks(&e, QString(400, QLatin1Char('9')));
        QCOMPARE(e.text().size(), 308);  // 309 nines exceed the largest double
        QVERIFY(!e.LastHint().isEmpty());
        e.Validate();
        QVERIFY(std::isfinite(static_cast<double>(e.Value())));
        QVERIFY(e.Value() > 1e307L);
        for (const char* text : {"1e400", "-1e99999"}) {
            e.SetValue(7);
            e.setText(QLatin1String(text));
            QSignalSpy spy(&e, &TEditFloat::OnValidate);
            e.Validate();
            QCOMPARE(e.Value(), 7.0L);
            QCOMPARE(e.text(), QStringLiteral("7"));
            QVERIFY(!e.Typed());
            QCOMPARE(spy.count(), 1);
        }
        // Very small numbers are held as 0.
        e.setText(QStringLiteral("1e-99999"));
        e.Validate();
        QCOMPARE(e.Value(), 0.0L);
    }

    // A number its owner turns down (CheckValue) is refused as one beyond the
    // range is: the text goes back, the value stays, the hint gives the reason.
    void numbersTheOwnerTurnsDownAreRefused()
    {
        TEditFloat e;
        e.SetValue(7);
        long double asked = 0;
        e.CheckValue = [&asked](long double v) {
            asked = v;
            return v > 100 ? QStringLiteral("zu viel") : QString();
        };
        QSignalSpy spy(&e, &TEditFloat::OnValidate);
        e.selectAll();
        QTest::keyClicks(&e, "250");
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(asked, 250.0L);
        QCOMPARE(e.text(), QStringLiteral("7"));
        QCOMPARE(e.Value(), 7.0L);
        QVERIFY(!e.Typed());
        QCOMPARE(e.LastHint(), QStringLiteral("zu viel"));
        QCOMPARE(spy.count(), 1);
        e.selectAll();
        QTest::keyClicks(&e, "25");
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(e.Value(), 25.0L);
        QVERIFY(e.Typed());
        // The text the program gave is not asked about again.
        asked = 0;
        e.Validate();
        QCOMPARE(asked, 0.0L);
    }

    // Tab confirms, also when the focus cannot move on.
    void tabConfirmsOnASingleInput()
    {
        QWidget w;
        auto* e = new TEditFloat(&w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(e);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        e->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(e->hasFocus());
        e->SetValue(8);
        QSignalSpy validated(e, &TEditFloat::OnValidate);
        e->selectAll();
        QTest::keyClicks(e, "12");
        QTest::keyClick(e, Qt::Key_Tab);
        QVERIFY(e->hasFocus());
        QCOMPARE(validated.count(), 1);
        QCOMPARE(e->Value(), 12.0L);
        QVERIFY(e->Typed());
        QTest::keyClick(e, Qt::Key_Backtab);
        QCOMPARE(validated.count(), 2);
        QVERIFY(!e->Typed());
    }

    // A refusal shows its reason under the refused edit, however the focus
    // leaves it: Tab, a click, or the focus taken away as a page change
    // does; the hint outlasts the focus change and stays with the refused
    // edit, never under the one the focus went to.  Both a paste refused at
    // once and an entry refused on confirmation (here by its owner).
    void refusalIsShownWhicheverWayTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("paste");
        for (bool paste : {false, true}) {
            const char* what = paste ? "refused paste, " : "refused entry, ";
            QTest::newRow(QByteArray(what).append("Tab").constData()) << "tab" << paste;
            QTest::newRow(QByteArray(what).append("Backtab").constData()) << "backtab" << paste;
            QTest::newRow(QByteArray(what).append("click").constData()) << "click" << paste;
            QTest::newRow(QByteArray(what).append("page change").constData()) << "page" << paste;
            QTest::newRow(QByteArray(what).append("Return").constData()) << "return" << paste;
        }
    }

    void refusalIsShownWhicheverWayTheFocusLeaves()
    {
        QFETCH(QString, how);
        QFETCH(bool, paste);
        QWidget w;
        auto [a, b] = twoEdits(w);
        w.setFocusPolicy(Qt::StrongFocus);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        a->SetValue(7);
        a->CheckValue = [](long double v) { return v > 100 ? QStringLiteral("zu viel") : QString(); };
        a->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(a->hasFocus());
        a->selectAll();
        QGuiApplication::clipboard()->setText(paste ? QStringLiteral("12abc") : QStringLiteral("1e308"));
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        const QString reason = paste ? QStringLiteral("Nur eine Zahl kann eingefügt werden.") : QStringLiteral("zu viel");
        QCOMPARE(a->HintShown(), paste);
        if (how == QLatin1String("tab")) QTest::keyClick(a, Qt::Key_Tab);
        else if (how == QLatin1String("backtab")) QTest::keyClick(a, Qt::Key_Backtab);
        else if (how == QLatin1String("click")) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (how == QLatin1String("page")) {
            // The focus goes to the page, then the page is left: the edit is hidden.
            w.setFocus(Qt::OtherFocusReason);
            a->hide();
        }
        else QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(a->text(), QStringLiteral("7"));
        QCOMPARE(a->Value(), 7.0L);
        QTRY_VERIFY(a->HintShown());
        QCOMPARE(a->LastHint(), reason);
        QCOMPARE(qobject_cast<QLabel*>(a->HintWindow())->text(), reason);
        // Right under the refused edit (where it stood), not under the next one.
        QCOMPARE(a->HintWindow()->pos(), a->mapToGlobal(QPoint(0, a->height())));
        QVERIFY(!b->HintWindow());
        // It stays up after the focus moved; a key typed into the next field
        // (which it may cover) closes it, and so does closing its window.
        QTest::qWait(50);
        QVERIFY(a->HintShown());
        if (how == QLatin1String("page")) {
            w.hide();
        } else {
            QTest::keyClick(b, Qt::Key_Shift);
            QVERIFY(a->HintShown());
            QTest::keyClicks(b, "3");
        }
        QVERIFY(!a->HintShown());
    }

    // One hint at a time: the hint of another edit takes its place.
    void anotherHintTakesThePlace()
    {
        QWidget w;
        auto [a, b] = twoEdits(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        a->PasteText(QStringLiteral("x"));
        QVERIFY(a->HintShown());
        b->PasteText(QStringLiteral("y"));
        QVERIFY(b->HintShown());
        QVERIFY(!a->HintShown());
        TInputEdit::HideHints();
        QVERIFY(!b->HintShown());
    }

    void leavingTheControlConfirms()
    {
        QWidget w;
        auto [a, b] = twoEdits(w);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        a->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(a->hasFocus());
        a->SetValue(8);
        QSignalSpy validated(a, &TEditFloat::OnValidate);
        QSignalSpy entered(b, &TEditFloat::OnEnter);
        QTest::keyClicks(a, "1");
        b->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(b->hasFocus());
        QCOMPARE(validated.count(), 1);
        QCOMPARE(a->Value(), 81.0L);
        QCOMPARE(entered.count(), 1);
        // Unchanged value: leaving confirms again.
        a->setFocus(Qt::TabFocusReason);
        b->setFocus(Qt::TabFocusReason);
        QCOMPARE(validated.count(), 2);
    }

    // A confirmation compares the number entered with the number held, not
    // with the text shown: a number held beyond the decimals of its format
    // shows them (SetValueFixed), the same number written otherwise changes
    // nothing, another one is taken.
    void confirmationComparesTheNumberHeld()
    {
        TEditFloat e;
        QList<bool> typed;
        connect(&e, &TEditFloat::OnValidate, [&typed](TEditFloat* s) { typed << s->Typed(); });
        e.SetValueFixed(0.4, 0);
        QCOMPARE(e.text(), QStringLiteral("0,4"));
        e.SetValueFixed(20.1, 2);
        QCOMPARE(e.text(), QStringLiteral("20,10"));
        e.SetValueFixed(20.123, 2);
        QCOMPARE(e.text(), QStringLiteral("20,123"));
        QCOMPARE(e.Value(), static_cast<long double>(20.123));
        const auto enter = [&e](const char* keys) {
            e.selectAll();
            QTest::keyClicks(&e, keys);
            QTest::keyClick(&e, Qt::Key_Return);
        };
        enter("20,1230");
        QCOMPARE(e.Value(), static_cast<long double>(20.123));
        enter("20,12");
        QCOMPARE(e.Value(), 20.12L);
        e.SetValue(0.1 + 0.2);  // shown "0,3", the general format's 15 digits
        enter("0,30");
        QCOMPARE(e.Value(), static_cast<long double>(0.1 + 0.2));
        enter("0");
        QCOMPARE(e.Value(), 0.0L);
        QCOMPARE(typed, (QList<bool>{false, true, false, true}));
    }

    // An edit of whole numbers takes an entry with a fraction as the whole
    // number "%.0f" shows (halves away from zero), shows it and says so.
    void wholeNumberEditTakesTheWholeNumber()
    {
        TEditFloat e;
        e.SetWholeNumber(true);
        e.SetValue(5);
        struct Case { const char* keys; long double value; const char* text; bool typed; };
        const Case cases[] = {{"12,3456", 12, "12", true}, {"12,5", 13, "13", true}, {"-2,5", -3, "-3", true},
                              {"-3,4", -3, "-3", false}, {"7", 7, "7", true}};
        for (const Case& c : cases) {
            e.selectAll();
            QTest::keyClicks(&e, c.keys);
            const QString hint = e.LastHint();
            QTest::keyClick(&e, Qt::Key_Return);
            QCOMPARE(e.Value(), c.value);
            QCOMPARE(e.text(), QLatin1String(c.text));
            QCOMPARE(e.Typed(), c.typed);
            if (QByteArray(c.keys).contains(','))
                QCOMPARE(e.LastHint(), QStringLiteral("„%1“ ist keine ganze Zahl; übernommen wird %2.")
                                           .arg(QLatin1String(c.keys), QLatin1String(c.text)));
            else
                QCOMPARE(e.LastHint(), hint);
        }
    }
};

QTEST_MAIN(TestEditFloat)
#include "tst_edit_float.moc"
