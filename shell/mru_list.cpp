/*
 * Holds the recent-file list in memory and mirrors it to a settings group as MRU1, MRU2 and so on;
 * Add and Load drop duplicates.
 */
#include "shell/mru_list.h"

#include <QSettings>

namespace velmora {

namespace {

const QString kPrefix = QStringLiteral("MRU");

}  // namespace

void TMRUList::Add(const QString& fileName)
{
    if (fileName.isEmpty()) return;
    FItems.removeAll(fileName);
    // Removing first and then prepending moves a name already listed to the top; the loop below
    // then cuts the list to kMaxItems.
    FItems.prepend(fileName);
    while (FItems.size() > kMaxItems) FItems.removeLast();
}

void TMRUList::Remove(const QString& fileName)
{
    FItems.removeAll(fileName);
}

void TMRUList::Load(QSettings& settings, const QString& section)
{
    FItems.clear();
    settings.beginGroup(section);
    for (int i = 1; i <= kMaxItems; ++i) {
        const QString name = settings.value(kPrefix + QString::number(i)).toString();
        if (!name.isEmpty() && !FItems.contains(name)) FItems << name;
    }
    settings.endGroup();
}

void TMRUList::Save(QSettings& settings, const QString& section) const
{
    settings.beginGroup(section);
    for (int i = 0; i < FItems.size(); ++i) settings.setValue(kPrefix + QString::number(i + 1), FItems.at(i));
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys) {
        if (!key.startsWith(kPrefix, Qt::CaseInsensitive)) continue;
        bool ok = false;
        // Stale values are removed: shrinking from five entries to three deletes MRU4 and MRU5,
        // while keys whose suffix is not a number stay.
        const int n = key.mid(kPrefix.size()).toInt(&ok);
        if (ok && n > FItems.size()) settings.remove(key);
    }
    settings.endGroup();
}

}  // namespace velmora
