// The CSV batches of files whose answer is written in another form than the usual
// one (LottiCsv.h tells why apart).

#include "LottiCsv.h"

namespace brevando::cli {

int CalcolaInForma(Archivio& dati, LettoreCsv& lettore, ScrittoreCsvScelto& scrittore,
                   CodificaCsv codifica) {
    if (codifica == CodificaCsv::Utf8)
        return LottoCalcola<DaUtf8>(dati, lettore, scrittore);
    return LottoCalcola<DaW1252>(dati, lettore, scrittore);
}

int ControllaInForma(Archivio& dati, LettoreCsv& lettore, ScrittoreCsvScelto& scrittore,
                     CodificaCsv codifica) {
    if (codifica == CodificaCsv::Utf8)
        return LottoControlla<DaUtf8>(dati, lettore, scrittore);
    return LottoControlla<DaW1252>(dati, lettore, scrittore);
}

}  // namespace brevando::cli
