// The set-up every design-dialog test shares: the locale and language the
// dialog texts are checked in, a template folder of the test's own (so no
// test reads the user's settings or templates), and the dialog built on it.
#pragma once

#include "core/table_store.h"
#include "shell/folders.h"
#include "shell/grid_delegate.h"
#include "tests/a131/design_dialog_double.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <clocale>
#include <memory>

namespace velmora::testing {

// Everything a page shows the user: label and edit texts, grid cells (as
// drawn) and message lines, each behind the name of its control.
inline QStringList shownTexts(QWidget* page)
{
    QStringList out;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page)) out << l->objectName() + QLatin1Char('=') + l->text();
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e->isVisibleTo(page)) out << e->objectName() + QLatin1Char('=') + e->text();
    for (QTableWidget* g : page->findChildren<QTableWidget*>())
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                out << QStringLiteral("%1[%2,%3]=").arg(g->objectName()).arg(r).arg(c) +
                           TGridDelegate::ShownText(g, g->model()->index(r, c));
    return out;
}

// Numbers in C notation, German texts ("DEU").
inline void pinDialogLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    LangCode = QStringLiteral("DEU");
}

// A fresh temporary folder with an empty "templates/DE" below it, made the
// program's template folder. False when the folder cannot be made.
inline bool makeTemplateFolder(std::unique_ptr<QTemporaryDir>& dir)
{
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir(dir->path()).mkpath(QStringLiteral("templates/DE"))) return false;
    TemplatesPath = dir->filePath(QStringLiteral("templates")) + QLatin1Char('/');
    return true;
}

// The dialog (the test double or a class derived from it) reading its
// templates from the folder above.
template <class Dlg = TestDlg>
std::unique_ptr<Dlg> makeDialog()
{
    auto dlg = std::make_unique<Dlg>();
    dlg->SetTemplPath(TemplatesPath);
    return dlg;
}

// The sample catalogues in the template folder: the aerator catalogue
// "DE/diffair.csv" (writable, as the user's is) and the blower catalogue
// "DE/comp1.dat" built from "DE/comp1.csv". Empty when done, else what failed.
inline QString installSampleCatalogues()
{
    const QString aerators = TemplatesPath + QStringLiteral("DE/diffair.csv");
    if (!QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/templates/DE/diffair.csv"), aerators))
        return QStringLiteral("cannot copy the aerator catalogue to %1").arg(aerators);
    QFile::setPermissions(aerators, QFile::ReadOwner | QFile::WriteOwner);
    const IoResult imported = importCatalogueCsv(VELMORA_SOURCE_DIR "/templates/DE/comp1.csv",
                                                 (TemplatesPath + "DE/comp1.dat").toStdString());
    return imported.ok ? QString() : QString::fromStdString(imported.message);
}

// Chooses catalogue row `row` in the blower selection and presses "Hinzufügen".
inline void addFromCatalogue(TestDlg& dlg, int row)
{
    dlg.onSelection = [row](TestDlg& d) {
        d.DlgVerd->SMDBGrid1->setCurrentCell(row, 0);
        d.DlgVerd->BtnAdd->click();
        return int(QDialog::Rejected);
    };
    dlg.AddVerd->trigger();
}

}  // namespace velmora::testing
