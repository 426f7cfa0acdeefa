#pragma once
#include <QDialog>

// An empty window kept for backing up the lists; nothing opens it but a hidden menu item.
class frmbackup : public QDialog {
public:
    explicit frmbackup(QWidget* parent);
};
