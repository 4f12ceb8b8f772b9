// A short window that lists every key and mouse action of the program;
// non-modal, Esc or Close closes it.
#pragma once

#include <QDialog>

#include <utility>
#include <vector>

class QLabel;

class THelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent);

    // Each key or mouse action with what it does, in the order shown.
    static std::vector<std::pair<QString, QString>> Entries();

    QLabel* Text;
};
