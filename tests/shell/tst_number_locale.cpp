// Numbers in files and in the number edits are written and read the same
// whatever the C library's LC_NUMERIC says.  This test runs under
// LC_ALL=de_DE.UTF-8 (the Qt application takes the locale from the
// environment), as an embedding of the dialogs or a developer tool that does
// not reset LC_NUMERIC would.

#include "core/text_util.h"
#include "shell/edit_float.h"

#include <QLocale>
#include <QtTest>

#include <clocale>
#include <cstring>

using namespace velmora;

class TestNumberLocale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const lconv* lc = std::localeconv();
        if (!lc || std::strcmp(lc->decimal_point, ",") != 0)
            QSKIP(qPrintable(QStringLiteral("LC_NUMERIC is \"%1\", not a German locale: run under LC_ALL=de_DE.UTF-8 "
                                            "(scripts/install-deps generates it where it is missing)")
                                 .arg(QString::fromLocal8Bit(std::setlocale(LC_NUMERIC, nullptr)))));
        QLocale::setDefault(QLocale::c());
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void generalFormatIgnoresLcNumeric_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("written");
        QTest::newRow("exponent") << 1e23 << '.' << "1E23";
        QTest::newRow("small exponent") << 1.5e-7 << '.' << "1.5E-7";
        QTest::newRow("fraction") << 12.5 << '.' << "12.5";
        QTest::newRow("fifteen digits") << 123456.789012345 << '.' << "123456.789012345";
        QTest::newRow("separator asked") << 12.5 << ',' << "12,5";
        QTest::newRow("separator in an exponent") << -2.25e-9 << ',' << "-2,25E-9";
    }

    void generalFormatIgnoresLcNumeric()
    {
        QFETCH(double, value);
        QFETCH(char, separator);
        QFETCH(QString, written);
        QCOMPARE(QString::fromStdString(formatGeneral(value, separator)), written);
    }

    void numbersAreReadIgnoringLcNumeric()
    {
        double v = 0;
        QVERIFY(parseNumberC("1.5", v));
        QCOMPARE(v, 1.5);
        QVERIFY(parseNumberC("+2.5e3", v));
        QCOMPARE(v, 2500.0);
        QVERIFY(parseNumber("0,25", ',', v));
        QCOMPARE(v, 0.25);
        QVERIFY(parseNumberC("1e-400", v));  // below a double: 0
        QCOMPARE(v, 0.0);
        QVERIFY(!parseNumberC("1e400", v));
        QVERIFY(!parseNumberC("1,5", v));
        QVERIFY(!parseNumberC("+-1", v));
    }

    // The numeric edit shows and takes what the user types or pastes.
    void numericEditKeepsItsNumbers()
    {
        TEditFloat e;
        e.SetValue(1e-7L);
        QCOMPARE(e.text(), QStringLiteral("0.0000001"));
        e.SetValue(7);
        e.selectAll();
        e.PasteText(QStringLiteral("1e23"));
        QCOMPARE(e.text(), QStringLiteral("100000000000000000000000"));
        e.Validate();
        QCOMPARE(double(e.Value()), 1e23);
    }
};

QTEST_MAIN(TestNumberLocale)
#include "tst_number_locale.moc"
