// A short window that lists every key and mouse action of the program.
#pragma once

#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent);

    // Each key or mouse action with what it does, in the order shown.
    static std::vector<std::pair<QString, QString>> Entries();

    QLabel* Text;
};
