#pragma once
// Shared by the two start programs: tells when a top-level window has been painted
// for the first time, then ends the program on the next turn of the event loop.
//
// Each program writes the CLOCK_MONOTONIC time of that moment, in nanoseconds, on
// standard output; the clock is the machine's, so the program that started it can
// subtract the moment it launched the process. Then the processor time the process
// has used so far, which a busy machine disturbs less.

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>

class PrimaPittura : public QObject {
public:
    // A child of the window, which deletes it.
    explicit PrimaPittura(QObject* finestra) : QObject(finestra) {
        finestra->installEventFilter(this);
        // A window that never paints still ends the program.
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !dipinta_) {
            dipinta_ = true;
            // The children paint in the same pass: the moment is taken after it.
            QTimer::singleShot(0, qApp, [] {
                timespec t{}, cpu{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("%lld %lld\n",
                            static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec,
                            static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool dipinta_ = false;
};
