// pageshot IN.qde OUTDIR [--page N] [--templates DIR]
//
// Developer tool: opens the A 131 design dialog offscreen on the calculation
// IN the way the module's EDIT command does (same dialog, loaders and
// refreshers; the dialog is never shown on a screen) and writes, for every
// enabled page (or page N only, enabled or not), OUTDIR/page-NN.png (the page as drawn) and
// OUTDIR/page-NN.json (the page's tag, heading and load case and every named
// control under it).  A file that cannot be read ends the run with exit code 2
// and one line on stderr.  --templates names a template folder (with the
// catalogues in its language subfolder) that INITDATA reads, as the program's
// own template folder.

#include "a131/design_dialog.h"
#include "a131/page_rules.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace velmora;

namespace {

QJsonObject describe(QWidget* w, QWidget* page)
{
    QJsonObject o;
    o[QStringLiteral("name")] = w->objectName();
    o[QStringLiteral("class")] = QString::fromLatin1(w->metaObject()->className());
    o[QStringLiteral("visible")] = w->isVisibleTo(page);
    o[QStringLiteral("enabled")] = w->isEnabled();
    if (const int help = ownHelpContext(w)) o[QStringLiteral("help")] = help;
    if (auto* frame = qobject_cast<TVarFrameBase*>(w)) {
        o[QStringLiteral("text")] = frame->Edit->text();
        o[QStringLiteral("caption")] = frame->Bezeichnung().trimmed();
        o[QStringLiteral("unit")] = frame->Einheit().trimmed();
        if (auto* f3 = qobject_cast<TVarFrame3*>(w)) o[QStringLiteral("hint")] = f3->Hinweis().trimmed();
        o[QStringLiteral("background")] = frame->Edit->Color().name();
    } else if (auto* edit = qobject_cast<TEditFloat*>(w)) {
        o[QStringLiteral("text")] = edit->text();
        o[QStringLiteral("background")] = edit->Color().name();
    } else if (auto* html = qobject_cast<THtmlLabel*>(w)) {
        o[QStringLiteral("text")] = html->HTMLText().trimmed();
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        o[QStringLiteral("text")] = label->text();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        o[QStringLiteral("text")] = line->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        o[QStringLiteral("text")] = button->text();
        if (button->isCheckable()) o[QStringLiteral("checked")] = button->isChecked();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
        o[QStringLiteral("items")] = items;
        o[QStringLiteral("current")] = combo->currentIndex();
        o[QStringLiteral("text")] = combo->currentText();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        o[QStringLiteral("text")] = spin->text();
    }
    return o;
}

// The dialog; "showing" it writes the page instead.
class ShotDlg : public TA131Dlg {
public:
    QString outDir;
    QStringList messages;
    bool failed = false;

    // Writes the active page.
    void Shoot()
    {
        const int k = ActivePageIndex();
        QWidget* page = Page(k);
        // Layouts and label sizes that the page's loader and refresher asked for.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QString base = QStringLiteral("%1/page-%2").arg(outDir).arg(k, 2, 10, QLatin1Char('0'));
        if (!page->grab().save(base + QStringLiteral(".png"))) failed = true;
        QJsonObject o;
        o[QStringLiteral("tag")] = page->property("Tag").toInt();
        o[QStringLiteral("heading")] = PageTitle(k) ? PageTitle(k)->text() : QString();
        o[QStringLiteral("loadCase")] = int(pageLoadCase(k));
        o[QStringLiteral("pageEnabled")] = IsPageEnabled(k);
        QJsonArray controls;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
            controls.append(describe(w, page));
        }
        o[QStringLiteral("controls")] = controls;
        QFile f(base + QStringLiteral(".json"));
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0) failed = true;
    }

protected:
    int ShowDialog() override
    {
        Shoot();
        return QDialog::Rejected;
    }
    void ShowMessage(const QString& text) override { messages << text; }
};

int fail(const QString& line)
{
    std::fprintf(stderr, "pageshot: %s\n", line.simplified().toLocal8Bit().constData());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Only the tool's own line goes to stderr; the platform's notices do not.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "pageshot: %s\n", msg.toLocal8Bit().constData());
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<int> only;
    const int pageArg = args.indexOf(QStringLiteral("--page"));
    if (pageArg >= 0) {
        bool ok = false;
        const int n = pageArg + 1 < args.size() ? args[pageArg + 1].toInt(&ok) : -1;
        if (!ok || n < 0 || n >= kA131PageCount) return fail(QStringLiteral("--page needs a page number 0..26"));
        only = n;
        args.remove(pageArg, 2);
    }
    QString templates;
    const int templatesArg = args.indexOf(QStringLiteral("--templates"));
    if (templatesArg >= 0) {
        if (templatesArg + 1 >= args.size() || !QDir(args[templatesArg + 1]).exists())
            return fail(QStringLiteral("--templates needs an existing folder"));
        templates = QDir(args[templatesArg + 1]).absolutePath() + QLatin1Char('/');
        args.remove(templatesArg, 2);
    }
    if (args.size() != 2) return fail(QStringLiteral("usage: pageshot IN.qde OUTDIR [--page N] [--templates DIR]"));
    const QString in = args[0], outDir = args[1];
    if (!QDir().mkpath(outDir)) return fail(QStringLiteral("cannot create %1").arg(outDir));

    ShotDlg dlg;
    dlg.outDir = outDir;
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    if (!templates.isEmpty()) {
        // The catalogues stand in the template folder's language subfolder.
        if (LangCode.isEmpty()) LangCode = QStringLiteral("DEU");
        TemplatesPath = templates;
        dlg.SetTemplPath(TemplatesPath);
    }
    dlg.Execute(mcInitData, TModuleParam(), 0, 0);
    dlg.messages.clear();
    if (!dlg.Execute(mcReadData, TModuleParam(in), 0, 0))
        return fail(QStringLiteral("cannot read %1: %2").arg(in, dlg.LastError));
    // Laid out as on screen, never shown there.
    dlg.show();
    for (int k = 0; k < kA131PageCount; ++k) {
        if (only && *only != k) continue;
        if (dlg.Execute(mcEdit, TModuleParam(QString()), 1, k + 1) || !only) continue;
        // A page asked for by number is shown also when the record does not
        // enable it: the same steps as EDIT, on a page the navigation would skip.
        dlg.DlgData = dlg.Data();
        dlg.EnablePages();
        dlg.SetActivePage(k);
        dlg.Mode = 1;
        dlg.PageChanged();
        dlg.Shoot();
    }
    dlg.hide();
    if (dlg.failed) return fail(QStringLiteral("cannot write into %1").arg(outDir));
    return 0;
}
