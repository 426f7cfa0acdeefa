#pragma once
#include "text/linkstate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Asks web addresses whether their pages still answer. The answers come on the
// caller's thread, through its event loop, while the caller goes on.
class LinkProber {
public:
    enum class Failure {
        None,
        Timeout,
        Refused,
        Closed, // the server closed the connection without an answer
        HostNotFound,
        Certificate,
        TooManyRedirects,
        NoHttp, // an answer that is no HTTP, or an address that cannot be asked
    };
    struct Answer {
        LinkState state = LinkState::OtherError;
        Failure failure = Failure::None;
        int status = 0;    // the last HTTP status, 0 when none came
        int redirects = 0; // redirects followed
        QString movedTo;   // Moved: the address the redirects ended at
        QString detail;    // the system's own words for a failure
    };
    using Done = std::function<void(qsizetype index, const Answer& answer)>;

    virtual ~LinkProber() = default;
    // Probes every address; done(index, answer) is called once for each, in any order.
    virtual void start(const QStringList& addresses, Done done) = 0;
    // Stops at once: what runs is aborted and no answer comes after this.
    virtual void cancel() = 0;
};

// The probe over HTTP(S): a HEAD, and a GET of the first bytes where the server refuses
// HEAD; redirects followed by hand, so that they can be counted and reported; at most
// `total` probes at once and `perHost` to one host, and a time limit for each link,
// its redirects included.
class QtLinkProber : public LinkProber {
public:
    struct Limits {
        int total = 8;
        int perHost = 2;
        int timeoutMs = 15000;
        int maxRedirects = 10;
    };
    explicit QtLinkProber(const QString& userAgent, Limits limits);
    explicit QtLinkProber(const QString& userAgent) : QtLinkProber(userAgent, Limits{}) { }
    ~QtLinkProber() override;

    void start(const QStringList& addresses, Done done) override;
    void cancel() override;

private:
    class Run;
    std::unique_ptr<Run> run_;
    QString userAgent_;
    Limits limits_;
};
