#pragma once
// The named texts a report prints ("imp_titre", "label1" ...), found without regard to case:
// templates write them "Param.label1" or "param.Label1" alike.

#include <QHash>
#include <QString>

namespace kt::report {

class ReportParams {
public:
    void set(const QString& name, const QString& value) { m_values.insert(name.toLower(), value); }
    // Empty text for a parameter never set.
    QString value(const QString& name) const { return m_values.value(name.toLower()); }
    bool contains(const QString& name) const { return m_values.contains(name.toLower()); }
    void clear() { m_values.clear(); }

private:
    QHash<QString, QString> m_values;
};

}  // namespace kt::report
