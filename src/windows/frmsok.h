#pragma once
#include <QWidget>

class frmlänkar;

// The search window.
class frmsök : public QWidget {
public:
    explicit frmsök(frmlänkar* main);

private:
    frmlänkar* main_;
};
