#pragma once
// The fill-up editing window: the fill-up named by the current record key, rewritten on OK.

#include "entries/ui/fill_up_dialog.h"

namespace kt {

class TForm_zoom : public FillUpDialog {
    Q_OBJECT
public:
    explicit TForm_zoom(AppContext& ctx, QWidget* parent = nullptr);

    void kilometrageExit() override;
    void LMDShapeButton1Click() override;

    double referencePrice() const { return m_referencePrice; }
    const QString& recordVehicle() const { return m_recordVehicle; }

private:
    qint64 m_openingReading = 0;
    QString m_recordVehicle;
    EntryRow m_row;  // every reference search uses the vehicle the row had at opening
};

}  // namespace kt
