/*
 * Gives each test its own data folder under the system temp directory. The folder is named from
 * the process id and a counter shared by all instances in the process, so parallel test processes,
 * and several folders in one test, never share a path.
 */
#pragma once
// A fresh folder for the data files of one test, removed at the end.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

class CartellaProva {
public:
    CartellaProva() {
        static std::atomic<int> contatore{0};
        percorso_ =
            std::filesystem::temp_directory_path() /
            ("brevando-prova-" + std::to_string(::getpid()) + "-" + std::to_string(contatore++));
        // Clears anything left at that path by an earlier run with the same process id.
        std::filesystem::remove_all(percorso_);
        std::filesystem::create_directories(percorso_);
    }
    ~CartellaProva() {
        std::error_code e;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(percorso_, e);
    }
    CartellaProva(const CartellaProva&) = delete;
    CartellaProva& operator=(const CartellaProva&) = delete;

    const std::filesystem::path& Percorso() const { return percorso_; }
    std::filesystem::path operator/(const std::string& nome) const { return percorso_ / nome; }

    // Writes raw bytes, for files the writer would never produce.
    void ScriviByte(const std::string& nome, const std::string& byte) const {
        std::ofstream(percorso_ / nome, std::ios::binary | std::ios::trunc) << byte;
    }
    void AggiungiByte(const std::string& nome, const std::string& byte) const {
        std::ofstream(percorso_ / nome, std::ios::binary | std::ios::app) << byte;
    }

private:
    std::filesystem::path percorso_;
};
