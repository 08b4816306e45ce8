/*
 * Reads ALERTES rows and the logbook figures reminders are measured against, joins them into list
 * lines, and writes the outcome of an acknowledgement. Rows come from SELECT *, with column
 * positions found by name once per query and NULL columns kept as empty optionals. The figures
 * take two queries: margins from VEHICULES and per-vehicle aggregates from PLEINS, the latter
 * merged under figuresKey. listAlerts evaluates each complete reminder against both.
 * acknowledgeAlert turns the acknowledgement rule into a DELETE or an UPDATE by CLE.
 */
#include "alerts/alert_repository.h"

#include "core/database.h"

#include <QStringList>

namespace kt {

namespace {

// Column positions of SELECT * FROM ALERTES, looked up once per query.
struct AlertColumns {
    // Positions found by column name, so the table's column order does not matter.
    int key, name, kind, subject, freqMonths, freqDistance, nextDate, nextReading;

    // Built before the first next(), from the result set's column description alone.
    explicit AlertColumns(const fb::ResultSet& rs)
        : key(rs.columnIndex(QStringLiteral("CLE"))),
          name(rs.columnIndex(QStringLiteral("NOM"))),
          kind(rs.columnIndex(QStringLiteral("TYPE"))),
          subject(rs.columnIndex(QStringLiteral("VEHICULE"))),
          freqMonths(rs.columnIndex(QStringLiteral("FREQ_MOIS"))),
          freqDistance(rs.columnIndex(QStringLiteral("FREQ_KILO"))),
          nextDate(rs.columnIndex(QStringLiteral("NEXT_DATE"))),
          nextReading(rs.columnIndex(QStringLiteral("NEXT_KILOMETRAGE")))
    {
    }
};

template <typename T, typename Read>
std::optional<T> optionalColumn(const fb::ResultSet& rs, int column, Read read)
{
    // A NULL column gives nullopt without calling read, so read never sees a NULL.
    if (rs.isNull(column))
        return std::nullopt;
    return read(column);
}

AlertRow readAlertRow(const fb::ResultSet& rs, const AlertColumns& c)
{
    AlertRow row;
    // CLE is read directly, not as an optional, and narrowed to int.
    row.key = int(rs.integer(c.key));
    row.name = optionalColumn<QString>(rs, c.name, [&](int i) { return rs.text(i); });
    row.kind = optionalColumn<int>(rs, c.kind, [&](int i) { return int(rs.integer(i)); });
    row.subject = optionalColumn<QString>(rs, c.subject, [&](int i) { return rs.text(i); });
    row.freqMonths = optionalColumn<int>(rs, c.freqMonths, [&](int i) { return int(rs.integer(i)); });
    row.freqDistance = optionalColumn<int>(rs, c.freqDistance, [&](int i) { return int(rs.integer(i)); });
    row.nextDate = optionalColumn<QDate>(rs, c.nextDate, [&](int i) { return rs.date(i); });
    row.nextReading = optionalColumn<qint64>(rs, c.nextReading, [&](int i) { return rs.integer(i); });
    return row;
}

// Figures of one group of logbook rows while groups that differ only by trailing blanks
// are merged.
struct PartialFigures {
    std::optional<qint64> highestReading;
    std::optional<QDate> firstRecordDate;
    std::optional<QDate> lastMaintenanceDate;
    std::optional<qint64> lastMaintenanceReading;

    template <typename T, typename Pick>
    static void mergeValue(std::optional<T>& into, const std::optional<T>& value, Pick pick)
    {
        // An empty value leaves into unchanged. The first present value is taken as it is, and
        // later ones are combined with pick.
        if (value)
            into = into ? pick(*into, *value) : *value;
    }

    void merge(const PartialFigures& o)
    {
        // later keeps the larger and earlier the smaller. On a tie both keep a. For example,
        // readings 12000 and 15000 from two merged groups give 15000.
        auto later = [](const auto& a, const auto& b) { return a < b ? b : a; };
        auto earlier = [](const auto& a, const auto& b) { return b < a ? b : a; };
        mergeValue(highestReading, o.highestReading, later);
        mergeValue(firstRecordDate, o.firstRecordDate, earlier);
        mergeValue(lastMaintenanceDate, o.lastMaintenanceDate, later);
        mergeValue(lastMaintenanceReading, o.lastMaintenanceReading, later);
    }

    VehicleFigures result() const
    {
        VehicleFigures f;
        // Figures with no logbook value become 0 or noDate().
        f.highestReading = highestReading.value_or(0);
        f.firstRecordDate = firstRecordDate.value_or(noDate());
        f.lastMaintenanceDate = lastMaintenanceDate.value_or(noDate());
        f.lastMaintenanceReading = lastMaintenanceReading.value_or(0);
        return f;
    }
};

}  // namespace

QList<AlertRow> readAlerts(TDataModule1& db, AlertSubjectFilter filter)
{
    QStringList sql{QStringLiteral("SELECT * FROM ALERTES")};
    // Kind 50 matches neither filter, as with isVehicleKind and isDriverKind. A NULL TYPE is only
    // read with filter All.
    if (filter == AlertSubjectFilter::Vehicles)
        sql << QStringLiteral("WHERE TYPE<50");
    else if (filter == AlertSubjectFilter::Drivers)
        sql << QStringLiteral("WHERE TYPE>50");
    sql << QStringLiteral("ORDER BY VEHICULE ASC");

    QList<AlertRow> rows;
    Query query = db.query(sql.join(QLatin1Char('\n')));
    const AlertColumns columns(query.row());
    while (query.next())
        rows << readAlertRow(query.row(), columns);
    return rows;
}

LogbookFigures readLogbookFigures(TDataModule1& db)
{
    LogbookFigures result;

    // The first row of a name wins, as a lookup from the table's start would find it.
    Query vehicles = db.query(QStringLiteral("SELECT NOM, ALERTE_MOIS, ALERTE_KILO FROM VEHICULES\nORDER BY CLE"));
    while (vehicles.next()) {
        // Rows without a name are skipped. A name already seen keeps the margins of its lowest
        // CLE.
        if (vehicles->isNull(0))
            continue;
        const QString name = vehicles->text(0);
        if (result.margins.contains(name))
            continue;
        VehicleMargins margins;
        margins.months = int(vehicles->integer(1, 0));
        margins.distance = int(vehicles->integer(2, 0));
        result.margins.insert(name, margins);
    }

    QHash<QString, PartialFigures> partial;
    // One grouped pass: highest reading and first date over all rows, latest date and latest
    // reading over TYPE_PLEIN=2 rows only. The CASE yields NULL elsewhere, and MAX ignores NULL.
    // The two maintenance maxima are taken separately, so they need not come from the same logbook
    // row.
    Query logbook = db.query(QStringLiteral(
        "SELECT VEHICULE, MAX(KILOMETRAGE) AS MAXI, MIN(DATE1) AS MINDATE,\n"
        "MAX(CASE WHEN TYPE_PLEIN=2 THEN DATE1 END) AS MAXDATE,\n"
        "MAX(CASE WHEN TYPE_PLEIN=2 THEN KILOMETRAGE END) AS MAXENTRETIEN\n"
        "FROM PLEINS\n"
        "GROUP BY VEHICULE"));
    while (logbook.next()) {
        fb::ResultSet& rs = logbook.row();
        if (rs.isNull(0))
            continue;
        PartialFigures figures;
        if (!rs.isNull(1))
            figures.highestReading = rs.integer(1);
        if (!rs.isNull(2))
            figures.firstRecordDate = rs.date(2);
        if (!rs.isNull(3))
            figures.lastMaintenanceDate = rs.date(3);
        if (!rs.isNull(4))
            figures.lastMaintenanceReading = rs.integer(4);
        // Groups mapped to one figuresKey merge into one entry: highest reading, earliest first
        // date, latest maintenance figures.
        partial[figuresKey(rs.text(0))].merge(figures);
    }
    for (auto it = partial.cbegin(); it != partial.cend(); ++it)
        result.figures.insert(it.key(), it.value().result());
    return result;
}

QList<ListedAlert> listAlerts(TDataModule1& db, AlertMode mode, AlertSubjectFilter filter, QDate today,
                              bool english, DistanceUnit unit)
{
    // Both reads happen once up front, and each reminder is then evaluated in memory.
    const QList<AlertRow> rows = readAlerts(db, filter);
    const LogbookFigures figures = readLogbookFigures(db);
    QList<ListedAlert> listed;
    for (const AlertRow& row : rows) {
        // Skipping incomplete rows first makes the later *row.subject and *row.kind safe to
        // dereference.
        if (!row.complete())
            continue;
        auto status =
            evaluateAlert(row, mode, figures.marginsFor(*row.subject), figures.figuresFor(*row.subject), today);
        // Nothing else lets the user reach a reminder left behind by its vehicle.
        if (!status && mode == AlertMode::All && isVehicleKind(*row.kind) && !figures.margins.contains(*row.subject))
            status = AlertStatus{AlertState::VehicleMissing, false, 0, {}};
        // Only reminders with a status are listed. The line is built from the row and that status.
        if (status)
            listed << ListedAlert{row, *status, alertLine(row, *status, english, unit)};
    }
    return listed;
}

std::optional<AlertRow> readAlert(TDataModule1& db, int key)
{
    // An unknown key gives nullopt.
    Query query = db.query(QStringLiteral("SELECT * FROM ALERTES\nWHERE CLE=?"), {key});
    const AlertColumns columns(query.row());
    if (!query.next())
        return std::nullopt;
    return readAlertRow(query.row(), columns);
}

std::optional<AlertRow> findAlert(TDataModule1& db, const QString& name, const QString& subject)
{
    Query query = db.query(QStringLiteral("SELECT * FROM ALERTES\nWHERE (NOM=?) AND (VEHICULE=?)\nORDER BY CLE"),
                           {name, subject});
    const AlertColumns columns(query.row());
    // The engine ignores trailing blanks when it compares text: "Paul " would find Paul's
    // reminder, and acknowledging one line would change another's row.
    while (query.next()) {
        AlertRow row = readAlertRow(query.row(), columns);
        // A NULL NOM or VEHICULE compares unequal here, so such rows are never returned.
        if (row.name == name && row.subject == subject)
            return row;
    }
    return std::nullopt;
}

Acknowledgement::Action acknowledgeAlert(TDataModule1& db, const AlertRow& row)
{
    using Action = Acknowledgement::Action;
    // Computed from the row passed in, not reread. The write then targets its CLE.
    const Acknowledgement ack = acknowledgement(row);
    switch (ack.action) {
    case Action::DeleteRow:
        db.execute(QStringLiteral("DELETE FROM ALERTES WHERE CLE=?"), {row.key});
        break;
    case Action::SetNextReading:
        db.execute(QStringLiteral("UPDATE ALERTES SET NEXT_KILOMETRAGE=? WHERE CLE=?"), {ack.nextReading, row.key});
        break;
    case Action::SetNextDate:
        db.execute(QStringLiteral("UPDATE ALERTES SET NEXT_DATE=? WHERE CLE=?"), {ack.nextDate, row.key});
        break;
    // These actions write nothing. The returned action leaves any follow-up to the caller.
    case Action::OpenMaintenance:
    case Action::OutOfRange:
    case Action::Nothing:
        break;
    }
    return ack.action;
}

}  // namespace kt
