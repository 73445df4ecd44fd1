// A list of small pictures addressed by picture number from 1, as the lists and the tool bar
// use them: the number is a picture's name (the one IconIndex gives a row's value), not a row,
// tab or column position, which count from 0.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace kelvar {

class ImageList final {
public:
    void Add(const QIcon& icon, const QString& key = {});
    int Count() const { return static_cast<int>(m_icons.size()); }
    // An empty icon for an index outside 1..Count().
    QIcon Icon(int index) const;
    int IndexOfKey(const QString& key) const; // 0 when absent
    const QList<QIcon>& Icons() const { return m_icons; }

private:
    QList<QIcon> m_icons;
    QList<QString> m_keys;
};

// ilsRepIcons: 1 yellow face with a straight mouth (0), 2 green smiling face (above 0),
// 3 red frowning face (below 0), each at 16 and 32 pixels.
const ImageList& ReputationIcons();

} // namespace kelvar
