/*
 * Ties a surface job's start to exactly one end. Inizia sets the title, then begins; the
 * destructor ends or aborts the job only if it began.
 */
#include "printing/LavoroStampa.h"

#include <exception>

#include "printing/SuperficieStampa.h"

namespace brevando::stampa {

LavoroStampa::LavoroStampa(SuperficieStampa& superficie, const QString& titolo)
    : superficie_(superficie), titolo_(titolo), eccezioni_(std::uncaught_exceptions()) {}

LavoroStampa::~LavoroStampa() {
    if (!iniziato_) {
        return;
    }
    if (std::uncaught_exceptions() > eccezioni_) {
        superficie_.Interrompi();
    } else {
        superficie_.Termina();
    }
}

bool LavoroStampa::Inizia() {
    superficie_.Titolo(titolo_);
    iniziato_ = superficie_.Inizia();
    return iniziato_;
}

}  // namespace brevando::stampa
