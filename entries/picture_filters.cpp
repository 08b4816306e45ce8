/*
 * Builds the filter strings for the open-picture dialogs. Two bilingual tables of description and
 * pattern pairs are rewritten into Qt's "description (patterns);;..." form, and a single "all
 * pictures" entry is built from the formats the image reader reports.
 */
#include "entries/picture_filters.h"

#include <QImageReader>
#include <QStringList>

namespace kt {

QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time, so a trailing description with no pattern part after it is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already ends in a bracketed list loses that list, so the patterns are
        // not shown twice: "All (*.jpg;*.bmp)" with "*.jpg;*.bmp" becomes "All (*.jpg *.bmp)".
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString entryPictureFilter(bool english)
{
    if (english)
        return dialogFilter(QStringLiteral(
            "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|Image JPEG (*.jpg)|*.jpg|"
            "Image JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Evoulated Metafiles (*.emf)|*.emf|"
            "Metafiles (*.wmf)|*.wmf"));
    return dialogFilter(QString::fromUtf8(
        "Tous (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|Fichier image JPEG (*.jpg)|"
        "*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|"
        "Métafichiers évolués (*.emf)|*.emf|Métafichiers (*.wmf)|*.wmf"));
}

QString readablePictureFilter(bool english)
{
    QStringList patterns;
    // Each format name the reader reports becomes one "*.name" pattern, in the reader's order.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return (english ? QStringLiteral("All pictures (") : QStringLiteral("Toutes les images (")) + patterns.join(QLatin1Char(' '))
           + QLatin1Char(')');
}

}  // namespace kt
