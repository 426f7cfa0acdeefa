#pragma once
#include "platform/linkprober.h"

#include <QHash>
#include <QStringList>

// The link prober's test double: answers each address from a script when the test
// says so, and records what was asked and whether the check was stopped.
class FakeLinkProber : public LinkProber {
public:
    struct Shared {
        QHash<QString, Answer> script; // by address; an address not in it never answers
        QStringList asked;
        bool cancelled = false;
        Done done;
        int answered = 0;
    };
    explicit FakeLinkProber(Shared& shared) : s_(shared) { }

    void start(const QStringList& addresses, Done done) override
    {
        s_.asked = addresses;
        s_.done = std::move(done);
    }
    void cancel() override
    {
        s_.cancelled = true;
        s_.done = nullptr;
    }
    ~FakeLinkProber() override { s_.done = nullptr; }

    // Gives the answers of the next n scripted addresses (all for -1), in order.
    static void answer(Shared& s, int n = -1)
    {
        for (qsizetype i = s.answered; i < s.asked.size() && n != 0 && s.done; ++i, --n) {
            s.answered = int(i + 1);
            if (s.script.contains(s.asked[i]))
                s.done(i, s.script.value(s.asked[i]));
        }
    }

private:
    Shared& s_;
};
