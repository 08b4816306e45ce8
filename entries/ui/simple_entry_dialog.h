#pragma once
// The maintenance and expense windows, entry and editing: they compute nothing. A vehicle pick
// proposes the vehicle's highest reading over every record kind and its driver; OK requires
// the vehicle, the reading and the amount, then appends the row or rewrites the edited one.

#include "entries/ui/entry_dialog.h"

namespace kt {

class SimpleEntryDialog : public EntryDialog {
    Q_OBJECT
public:
    enum class Mode { Entry, Editing };

    void liste_vehiculeChange() override;
    void LMDShapeButton1Click() override;

    bool editing() const { return m_mode == Mode::Editing; }

protected:
    SimpleEntryDialog(AppContext& ctx, RecordKind kind, Mode mode, int helpContext, QWidget* parent);

    // Fills the pick lists, then proposes the last vehicle (entry) or shows the row of the
    // current record key (editing). Called by the window once its own controls exist.
    void openRecord();

    // The window's own columns and lists.
    virtual void fillOwnLists() {}
    virtual void showOwn(const EntryRow& row) = 0;
    virtual void collectOwn(EntryRow& row) = 0;

    // The row the window started from: the new row, or the stored one (the columns the window
    // does not show keep their values).
    EntryRow m_row;

private:
    Mode m_mode;
};

}  // namespace kt
