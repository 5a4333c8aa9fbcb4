// TMRUList: the recent-file list of the main window.  Most recent first, at
// most six entries; kept in the settings group "Recent Files" as the values
// "MRU1" to "MRU6".
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace velmora {

class TMRUList {
public:
    static constexpr int kMaxItems = 6;

    const QStringList& Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }

    // Puts the file at the top; a name already in the list moves there (file
    // names compare exactly); the list keeps at most kMaxItems entries.
    void Add(const QString& fileName);
    void Remove(const QString& fileName);
    void Clear() { FItems.clear(); }

    // Reads "MRU1".."MRU6" of the group section (empty values are skipped,
    // duplicates dropped).
    void Load(QSettings& settings, const QString& section);
    // Writes the entries as "MRU1".. and deletes every "MRU<n>" value beyond them.
    void Save(QSettings& settings, const QString& section) const;

private:
    QStringList FItems;
};

}  // namespace velmora
