// TRecordTextEdit: what the record's Windows-1252 texts cannot hold is
// refused as it is typed or pasted, with a hint; every character is judged
// whole, also one beyond U+FFFF.

#include "shell/record_text_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using velmora::TRecordTextEdit;

namespace {

// One key per character, as a keyboard or an emoji picker sends it.
void typeText(QWidget* w, const QString& text)
{
    for (const char32_t cp : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&cp, 1), Qt::NoModifier);
}

}  // namespace

class TestRecordTextEdit : public QObject {
    Q_OBJECT

private slots:
    void charactersTheFileCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // The characters the hint of a paste names (empty: no hint); a key's
        // hint names the character of that key.
        QTest::addColumn<QString>("named");
        QTest::newRow("code page 1252") << QString::fromUtf8("Kläranlage Süd – 5 €") << QString::fromUtf8("Kläranlage Süd – 5 €")
                                        << QString();
        QTest::newRow("emoji alone") << QString::fromUtf8("\U0001F600") << QString() << QString::fromUtf8("\U0001F600");
        QTest::newRow("emoji in a name") << QString::fromUtf8("Anlage \U0001F600 Nord") << QStringLiteral("Anlage  Nord")
                                         << QString::fromUtf8("\U0001F600");
        QTest::newRow("Polish letter") << QString::fromUtf8("Łódź") << QString::fromUtf8("ód") << QString::fromUtf8("Łź");
    }

    void charactersTheFileCannotHoldAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, named);
        for (const bool pasted : {false, true}) {
            TRecordTextEdit e;
            if (pasted) {
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeText(&e, text);
            }
            const char* way = pasted ? "pasted" : "typed";
            QVERIFY2(e.text() == kept, qPrintable(QStringLiteral("%1: \"%2\"").arg(way, e.text())));
            if (named.isEmpty()) {
                QVERIFY2(e.LastHint().isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(way, e.LastHint())));
            } else {
                const char32_t last = named.toUcs4().last();
                const QString expected = pasted ? named : QString::fromUcs4(&last, 1);
                QVERIFY2(e.LastHint().contains(QStringLiteral("„%1“").arg(expected)),
                         qPrintable(QStringLiteral("%1: %2").arg(way, e.LastHint())));
            }
        }
    }
};

QTEST_MAIN(TestRecordTextEdit)
#include "tst_record_text_edit.moc"
