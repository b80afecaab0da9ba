// brevando-dati: builds the six data files from the source tables.
//   brevando-dati <folder of the .csv tables> <output folder>

#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/CostruzioneDati.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: brevando-dati <cartella delle tabelle csv> <cartella di uscita>\n";
        return 2;
    }
    try {
        const std::filesystem::path sorgenti = argv[1];
        const std::filesystem::path uscita = argv[2];
        const DatiLuoghi dati = CostruisciDati(LeggiTabelle(sorgenti));
        std::filesystem::create_directories(uscita);
        ScriviDati(uscita, dati);
        std::cout << TestoResoconto(dati.Conteggi);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "brevando-dati: " << e.what() << "\n";
        return 1;
    }
}
