#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kz {

class Dialog;

// The settings dialog "環境設定": lays its controls out where the program places
// them, draws the Dialog model and turns the user's actions into its events.
// It closes as soon as the model is hidden (OK, Cancel, Esc, the close box).
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    SettingsDialog(Dialog &model, QWidget *parent = nullptr);
    ~SettingsDialog() override;

    // Redraws every control from the model.
    void refresh();

    QLineEdit *textBox(int n) const { return m_text[n - 1]; }
    QRadioButton *optionButton(int index) const { return m_option[index]; }
    QComboBox *driveList() const { return m_drive; }
    QListWidget *folderList() const { return m_dir; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *link() const { return m_link; }

    // The close box and every other way of rejecting the dialog.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Runs one event of the model, draws the outcome, and closes when the model
    // is no longer visible.
    template<typename F>
    void run(F &&event);
    void fillFolderList();

    Dialog &m_model;
    bool m_refreshing = false;
    QString m_shownFolder;

    QLineEdit *m_text[4] = {};
    QRadioButton *m_option[4] = {};
    QComboBox *m_drive = nullptr;
    QListWidget *m_dir = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_link = nullptr;
};

} // namespace kz
