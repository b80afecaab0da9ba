#pragma once
// One print job on a surface, ended on every path once it has begun.

#include <QString>

namespace brevando::stampa {

class SuperficieStampa;

class LavoroStampa {
public:
    LavoroStampa(SuperficieStampa& superficie, const QString& titolo);
    // Ends the job if it began: normally when the scope is left normally,
    // abandoned when an exception is leaving it (nothing half-drawn comes out).
    ~LavoroStampa();
    LavoroStampa(const LavoroStampa&) = delete;
    LavoroStampa& operator=(const LavoroStampa&) = delete;

    // Begins the job; false when the platform refused it (nothing to draw).
    bool Inizia();

private:
    SuperficieStampa& superficie_;
    QString titolo_;
    bool iniziato_ = false;
    int eccezioni_;
};

}  // namespace brevando::stampa
