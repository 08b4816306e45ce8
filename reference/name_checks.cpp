/*
 * Checks typed names against existing lists and returns a NameCheck whose messageId is 0 when the
 * name is accepted. The typed text is always trimmed. The rename checks use borneByAnother, which
 * trims each stored name and skips the one equal to the trimmed old name, so a name can be
 * re-cased.
 */
#include "reference/name_checks.h"

namespace kt {

namespace {

bool sameIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether a name other than own bears the name in any letter case.
bool borneByAnother(const QStringList& names, const QString& own, const QString& name)
{
    for (const QString& stored : names) {
        const QString other = stored.trimmed();
        // own is compared exactly, so a stored name that differs from the old name only in case
        // counts as another name.
        if (other != own && sameIgnoringCase(other, name))
            return true;
    }
    return false;
}

}  // namespace

NameCheck checkNewCategory(const QString& typed, const QStringList& listed)
{
    NameCheck check{typed.trimmed(), 0};
    if (check.name.isEmpty())
        check.messageId = 61;
    else if (listed.contains(check.name, Qt::CaseInsensitive))
        check.messageId = 60;
    return check;
}

NameCheck checkCategoryRename(const QString& oldName, const QString& typed, const QStringList& stored)
{
    NameCheck check{typed.trimmed(), 0};
    if (check.name.isEmpty())
        check.messageId = 61;
    else if (borneByAnother(stored, oldName.trimmed(), check.name))
        check.messageId = 60;
    return check;
}

NameCheck checkDriverRename(const QString& oldName, const QString& typed, const QStringList& drivers)
{
    NameCheck check{typed.trimmed(), 0};
    const QString old = oldName.trimmed();
    if (check.name.isEmpty())
        check.messageId = 72;
    else if (check.name == old)
        check.messageId = 73;
    else if (borneByAnother(drivers, old, check.name))
        check.messageId = 71;
    return check;
}

}  // namespace kt
