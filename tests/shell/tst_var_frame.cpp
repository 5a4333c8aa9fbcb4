// Input frames TVarFrame2 and TVarFrame3 and the HTML label under their texts.

#include "shell/html_label.h"
#include "shell/var_frame.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <clocale>

using namespace velmora;

class TestVarFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The C library keeps the point as decimal sign, while Qt's default locale becomes German,
        // with the decimal comma.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Each setter gives back the text with every line ended by LF. CRLF becomes LF, a trailing
    // break is not doubled, an inner empty line counts as a line, and empty text stays empty with
    // 0 lines.
    void htmlLines_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << "Q<sub>T</sub>" << "Q<sub>T</sub>\n" << 1;
        QTest::newRow("two lines LF") << "a\nb" << "a\nb\n" << 2;
        QTest::newRow("two lines CRLF") << "a\r\nb" << "a\nb\n" << 2;
        QTest::newRow("trailing break") << "a\n" << "a\n" << 1;
        QTest::newRow("empty line kept") << "a\n\nb" << "a\n\nb\n" << 3;
        QTest::newRow("empty") << "" << "" << 0;
    }

    void htmlLines()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(int, lines);
        TVarFrame3 f;
        f.SetBezeichnung(written);
        QCOMPARE(f.Bezeichnung(), read);
        f.SetHinweis(written);
        QCOMPARE(f.Hinweis(), read);
        f.SetEinheit(written);
        QCOMPARE(f.Einheit(), read);
        // Lines() counts the lines of the caption label.
        QCOMPARE(f.FBezeichnung->Lines().size(), lines);
    }

    // A message that wraps never parts a number from its unit or a unit at
    // its slash, at whatever width; tags, links and addresses stay as written.
    void unitsStayWholeWhenTextWraps()
    {
        THtmlLabel label;
        label.setWordWrap(true);
        const QString line = QStringLiteral(
            "<font color=\"#FF0000\">Gebläse A: das Gebläse zählt mit 0 m³/h und 0 kW, "
            "q<SUB>A</SUB>=0.53 m/h, 185 l/(m²*h), 12 m<sup>3</sup>/h</font><br>");
        label.SetHTMLText(line);
        // HTMLText gives back the source as set, plus a final LF. text() is the rendered form,
        // which is checked below.
        QCOMPARE(label.HTMLText(), line + QLatin1Char('\n'));  // the text as written
        QTextDocument doc;
        doc.setDefaultFont(label.font());
        doc.setHtml(label.text());
        QVERIFY(doc.toPlainText().startsWith(QStringLiteral("Gebläse A: das")));
        // 12 m<sup>3</sup>/h appears as plain "12 m3/h" in the document's text.
        const QStringList whole = {QStringLiteral("0 m³/h"), QStringLiteral("0 kW"), QStringLiteral("0.53 m/h"),
                                   QStringLiteral("185 l/(m²*h)"), QStringLiteral("12 m3/h")};
        // Widths 100 to 500 in steps of 5, 81 layouts in all.
        for (int width = 100; width <= 500; width += 5) {
            doc.setTextWidth(width);
            // Asking for the size makes the document lay itself out, so the line counts read below
            // are filled in.
            QVERIFY(doc.size().height() > 0);  // lays the text out
            QStringList lines;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                const QTextLayout* layout = b.layout();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine l = layout->lineAt(i);
                    // Each visual line of each block is collected as its own string.
                    lines << b.text().mid(l.textStart(), l.textLength());
                }
            }
            // Joined without the breaks, each unit with its number is found in one line.
            for (const QString& unit : whole) {
                bool found = false;
                for (QString l : std::as_const(lines)) {
                    // Non-breaking spaces become plain blanks and word joiners are dropped, so the
                    // rendered line can be compared with the plain unit text.
                    l.replace(QChar(0x00A0), QLatin1Char(' ')).remove(QChar(0x2060));
                    if (l.contains(unit)) found = true;
                }
                QVERIFY2(found, qPrintable(QStringLiteral("%1 at %2 px: %3").arg(unit).arg(width).arg(lines.join(" | "))));
            }
        }
        // Links and addresses keep their text.
        label.SetHTMLText(QStringLiteral("<a href=\"EDITDLG 3\">Seite 3 m</a> https://example.com/a/b"));
        // The href keeps its blank, and "3 m" in the link text does not change it.
        QVERIFY(label.text().contains(QStringLiteral("href=\"EDITDLG 3\"")));
        QVERIFY(label.text().contains(QStringLiteral("https://example.com/a/b")));
    }

    // Adding the hint row at y 17 makes TVarFrame3 19 px taller than TVarFrame2 and moves the edit
    // and unit from y 18/17 down to 35.
    void initialTextsAndLayout()
    {
        TVarFrame2 f2;
        QCOMPARE(f2.size(), QSize(180, 36));
        QCOMPARE(f2.Bezeichnung(), QStringLiteral("Bezeichnung\n"));
        QCOMPARE(f2.Prompt(), QStringLiteral("Prompt"));
        QCOMPARE(f2.Einheit(), QStringLiteral("Einheit\n"));
        QCOMPARE(f2.Edit->geometry(), QRect(62, 18, 61, 17));
        QCOMPARE(f2.FEinheit->pos(), QPoint(126, 17));
        QVERIFY(f2.Edit->alignment() & Qt::AlignRight);
        QVERIFY(!f2.property("Hinweis").isValid());  // no hint line

        TVarFrame3 f3;
        QCOMPARE(f3.size(), QSize(180, 55));
        QCOMPARE(f3.Hinweis(), QStringLiteral("Hinweis\n"));
        QCOMPARE(f3.Edit->geometry(), QRect(62, 35, 61, 17));
        QCOMPARE(f3.FHinweis->geometry(), QRect(0, 17, 180, 17));
        QCOMPARE(f3.FEinheit->pos(), QPoint(126, 35));
        f3.resize(300, 55);
        f3.show();
        // The caption and hint lines follow the frame to its full width.
        QCOMPARE(f3.FBezeichnung->width(), 300);
        QCOMPARE(f3.FHinweis->width(), 300);
    }

    void unitWidensWithItsText()
    {
        TVarFrame2 f;
        const int narrow = f.FEinheit->width();
        f.SetEinheit(QStringLiteral("kg O<sub>2</sub>/(m<sup>3</sup>&middot;d) und mehr"));
        // The unit label grows to fit a long text.
        QVERIFY(f.FEinheit->width() > narrow);
        f.SetEinheit(QStringLiteral("d"));
        // Set back to one letter, the unit label shrinks again to 46 px.
        QCOMPARE(f.FEinheit->width(), 46);
    }

    void promptDelegates_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::newRow("plain") << QString::fromUtf8("Gewählt:");
        // Markup in a prompt is shown literally, since the prompt is plain text.
        QTest::newRow("markup stays text") << "TS<sub>BB</sub>";
    }

    void promptDelegates()
    {
        QFETCH(QString, prompt);
        TVarFrame2 f;
        f.SetPrompt(prompt);
        QCOMPARE(f.FPrompt->text(), prompt);
        QCOMPARE(f.Prompt(), prompt);
        // The prompt is a plain label (caption, hint and unit are the HTML lines).
        QCOMPARE(f.FPrompt->textFormat(), Qt::PlainText);
        QCOMPARE(f.FBezeichnung->textFormat(), Qt::RichText);
    }

    // Value changes only when the edit is confirmed with Return. The "Value" property gives the
    // same number.
    void valueIsTheLastConfirmation()
    {
        TVarFrame3 f;
        f.SetValue(5);
        QCOMPARE(f.Edit->text(), QStringLiteral("5"));
        QCOMPARE(f.Value(), 5.0L);
        QTest::keyClicks(f.Edit, "7");
        QCOMPARE(f.Edit->text(), QStringLiteral("57"));
        QCOMPARE(f.Value(), 5.0L);  // typed, not yet confirmed
        QTest::keyClick(f.Edit, Qt::Key_Return);
        QCOMPARE(f.Value(), 57.0L);
        QCOMPARE(f.property("Value").toDouble(), 57.0);
    }

    void setLimits()
    {
        TVarFrame3 f;
        // Arguments: hint, minimum, low, high and maximum limits, and 2 digits. Limits are rounded
        // to these digits: 0.1234 becomes 0.12.
        f.SetLimits(QStringLiteral("Richtwert: 0,5 - 0,7"), 0.1234, 0.5, 0.7, 0.125, 2);
        QCOMPARE(f.Hinweis(), QStringLiteral("Richtwert: 0,5 - 0,7\n"));
        QCOMPARE(static_cast<double>(f.Edit->ValueMin()), 0.12);
        QCOMPARE(static_cast<double>(f.Edit->ValueLo()), 0.5);
        QCOMPARE(static_cast<double>(f.Edit->ValueHi()), 0.7);
        // The maximum 0.125 rounds to 0.12 at 2 digits.
        QCOMPARE(static_cast<double>(f.Edit->ValueMax()), 0.12);  // 12.5 hundredths: half to even
        // An empty text clears the hint line but still sets the limits.
        f.SetLimits(QString(), 1, 2, 3, 4, 0);
        QCOMPARE(f.Hinweis(), QString());
        QCOMPARE(f.Edit->ValueMax(), 4.0L);
        // Limits first, hint last: the edit recoloured against the new limits.
        f.SetValue(10);
        // 10 lies above the new maximum of 4, so the edit turns red.
        QCOMPARE(f.Edit->Color(), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestVarFrame)
#include "tst_var_frame.moc"
