#pragma once
// The desktop's font configuration, read on a second thread while the program starts.
// The first text the window lays out needs it, and reading it (some dozens of XML
// files, the font caches) takes about as long as the rest of Qt's own start, on
// which it does not depend: begun first, it is done by the time the window is built.

#include <thread>

class CaratteriInAnticipo {
public:
    // Starts the reading; does nothing where the build has no fontconfig or no
    // thread can be started (Qt then reads the configuration itself, as always).
    CaratteriInAnticipo();
    // Waits for the reading to end.
    ~CaratteriInAnticipo();
    CaratteriInAnticipo(const CaratteriInAnticipo&) = delete;
    CaratteriInAnticipo& operator=(const CaratteriInAnticipo&) = delete;

    // Waits for the reading to end: called before the window is built, so that Qt
    // never reads the configuration a second time beside it.
    void Attendi();

private:
    std::thread lettura_;
};
