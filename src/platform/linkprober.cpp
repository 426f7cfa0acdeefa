/*
 * Checks a list of web addresses concurrently and reports each result through a callback. Waiting
 * addresses sit in one queue per host, and the hosts take turns at starting probes within a total
 * and a per-host limit. A probe begins with HEAD, follows redirects itself, may switch to GET, and
 * ends with an answer or at its deadline, which frees its slot for the next. Everything is driven
 * by signals and timers, so the calling thread needs a running event loop.
 */
#include "platform/linkprober.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <list>

namespace {

// The statuses with which servers refuse a HEAD that a GET would get an answer to.
bool refusesHead(int status)
{
    return status == 400 || status == 403 || status == 405 || status == 501;
}

bool isRedirect(int status)
{
    // Other 3xx statuses, 304 for one, are not followed and end as OtherError.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A probe's timer may end the probe from its own signal: it is stopped at once and
// deleted once the signal has returned.
struct LaterDeleter {
    void operator()(QTimer* t) const
    {
        t->stop();
        t->deleteLater();
    }
};
using ProbeTimer = std::unique_ptr<QTimer, LaterDeleter>;

// The redirect count matters only for a success: 200 after one hop is Moved, 200 at once is Works,
// but 404 after a hop is still Missing.
LinkState stateOfStatus(int status, int redirects)
{
    if (status >= 200 && status < 300)
        return redirects > 0 ? LinkState::Moved : LinkState::Works;
    if (status == 404 || status == 410)
        return LinkState::Missing;
    if (status >= 500 && status < 600)
        return LinkState::ServerError;
    return LinkState::OtherError;
}

} // namespace

// One call of start(): the addresses waiting, by host, and the probes running.
class QtLinkProber::Run {
public:
    Run(const QString& userAgent, Limits limits, Done done)
        : userAgent_(userAgent), limits_(limits), done_(std::move(done))
    {
    }
    // Probes still running are dropped without an answer, so done_ is not called for them.
    ~Run()
    {
        for (Probe& p : running_)
            drop(p);
    }

    void add(qsizetype index, const QString& address)
    {
        const QUrl url(address, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty()) {
            // Answered through the event loop as every other answer is.
            Answer a;
            a.failure = Failure::NoHttp;
            a.detail = url.errorString();
            // With nam_ as context, the pending call is discarded if the run is destroyed first.
            QTimer::singleShot(0, &nam_, [this, index, a] { deliver(index, a); });
            return;
        }
        const QString host = url.host().toLower();
        std::deque<Pending>& queue = waiting_[host];
        // A host is listed in hosts_ exactly while its queue holds something. Listing it only when
        // the queue was empty keeps it from getting two turns per round.
        if (queue.empty())
            hosts_.push_back(host);
        queue.push_back({index, url});
    }

    // Starts waiting probes while the limits allow, taking the hosts in turn.
    void fill()
    {
        // tried counts the hosts passed over since the last launch; once it reaches the number of
        // listed hosts, all are at their limit. With perHost 2, three addresses on a and one on b
        // start as a, b, a; the third of a waits for finish().
        for (size_t tried = 0; int(running_.size()) < limits_.total && tried < hosts_.size();) {
            const QString host = hosts_.front();
            hosts_.pop_front();
            std::deque<Pending>& queue = waiting_[host];
            if (busy_.value(host) >= limits_.perHost) {
                hosts_.push_back(host);
                ++tried;
                continue;
            }
            const Pending next = queue.front();
            queue.pop_front();
            if (queue.empty())
                waiting_.remove(host);
            else
                hosts_.push_back(host);
            // Without the reset, a busy host a and a host b with two addresses would end the loop
            // too early: a is passed over twice, tried reaches 2, and b's second address is left
            // waiting despite free slots.
            tried = 0;
            launch(next, host);
        }
    }

private:
    struct Pending {
        qsizetype index;
        QUrl url;
    };
    struct Probe {
        qsizetype index = 0;
        QString host; // the host it counts against: that of the link itself
        QUrl url;     // what is asked now
        // Stays true once set, so redirects met after a refused HEAD are asked with GET as well.
        bool get = false;
        int redirects = 0;
        QPointer<QNetworkReply> reply;
        ProbeTimer deadline;
    };

    void launch(const Pending& p, const QString& host)
    {
        running_.push_back(Probe{p.index, host, p.url, false, 0, nullptr, ProbeTimer(new QTimer)});
        Probe& probe = running_.back();
        ++busy_[host];
        probe.deadline->setSingleShot(true);
        QObject::connect(probe.deadline.get(), &QTimer::timeout, &nam_, [this, &probe] {
            Answer a;
            a.state = LinkState::NoAnswer;
            a.failure = Failure::Timeout;
            a.redirects = probe.redirects;
            finish(probe, a);
        });
        // Started once per probe and not restarted by again(): redirects and the switch to GET
        // share the same timeoutMs.
        probe.deadline->start(limits_.timeoutMs);
        ask(probe);
    }

    void ask(Probe& probe)
    {
        QNetworkRequest request(probe.url);
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (probe.get) {
            // Asks for the first 1024 bytes. A server that honours this answers 206, which counts
            // as success; one that ignores it is cut short by the readyRead handler.
            request.setRawHeader("Range", "bytes=0-1023");
            probe.reply = nam_.get(request);
            // The head of the answer is all a GET is for: a page that answers is not read
            // to its end. An error status waits for the end, which the reply reports it at.
            QObject::connect(probe.reply, &QNetworkReply::readyRead, &nam_, [this, &probe] {
                const int status = probe.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (status >= 200 && status < 400)
                    answered(probe);
            });
        } else {
            probe.reply = nam_.head(request);
        }
        QObject::connect(probe.reply, &QNetworkReply::finished, &nam_, [this, &probe] { answered(probe); });
    }

    // Reached from readyRead or finished. Each path that calls finish() must return straight after
    // it, because the probe no longer exists then.
    void answered(Probe& probe)
    {
        QNetworkReply* reply = probe.reply;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        Answer a;
        a.status = status;
        a.redirects = probe.redirects;
        if (status == 0) {
            if (reply->error() == QNetworkReply::NoError)
                return; // a GET's head without a status yet
            a.detail = reply->errorString();
            switch (reply->error()) {
            case QNetworkReply::ConnectionRefusedError:
                a.state = LinkState::NoAnswer, a.failure = Failure::Refused;
                break;
            case QNetworkReply::RemoteHostClosedError:
                a.state = LinkState::NoAnswer, a.failure = Failure::Closed;
                break;
            case QNetworkReply::HostNotFoundError:
                a.state = LinkState::NoAnswer, a.failure = Failure::HostNotFound;
                break;
            case QNetworkReply::TimeoutError:
                a.state = LinkState::NoAnswer, a.failure = Failure::Timeout;
                break;
            case QNetworkReply::SslHandshakeFailedError:
                a.state = LinkState::CertificateError, a.failure = Failure::Certificate;
                break;
            default:
                a.state = LinkState::OtherError, a.failure = Failure::NoHttp;
                break;
            }
            finish(probe, a);
            return;
        }
        if (isRedirect(status)) {
            const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
            if (location.isValid() && !location.isEmpty()) {
                // With maxRedirects 5, five redirects are followed and the sixth ends the probe.
                if (probe.redirects >= limits_.maxRedirects) {
                    a.failure = Failure::TooManyRedirects;
                    finish(probe, a);
                    return;
                }
                ++probe.redirects;
                // Location may be relative, so it is resolved against the address just asked.
                probe.url = probe.url.resolved(location);
                again(probe);
                return;
            }
        }
        // The switch to GET happens once per probe and does not count as a redirect; a GET that
        // also gets 403 ends as OtherError.
        if (!probe.get && refusesHead(status)) {
            probe.get = true;
            again(probe);
            return;
        }
        a.state = stateOfStatus(status, probe.redirects);
        if (a.state == LinkState::Moved)
            a.movedTo = probe.url.toString();
        finish(probe, a);
    }

    void again(Probe& probe)
    {
        drop(probe);
        ask(probe);
    }

    static void drop(Probe& probe)
    {
        if (QNetworkReply* reply = probe.reply) {
            probe.reply = nullptr;
            // Disconnecting must come before abort(), which emits finished and would otherwise
            // re-enter answered(). Deletion is deferred because this may run inside one of the
            // reply's own signals.
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    }

    void finish(Probe& probe, const Answer& a)
    {
        // Copied now, since erasing the probe below invalidates the reference.
        const qsizetype index = probe.index;
        drop(probe);
        if (--busy_[probe.host] == 0)
            busy_.remove(probe.host);
        for (auto it = running_.begin(); it != running_.end(); ++it)
            if (&*it == &probe) {
                running_.erase(it);
                break;
            }
        // The freed slot is refilled before the answer is delivered, because the callback may
        // destroy this run.
        fill();
        deliver(index, a);
    }

    void deliver(qsizetype index, const Answer& a)
    {
        // The call may cancel the run, which deletes this; nothing follows it.
        done_(index, a);
    }

    QNetworkAccessManager nam_;
    QString userAgent_;
    Limits limits_;
    Done done_;
    QHash<QString, std::deque<Pending>> waiting_;
    std::deque<QString> hosts_; // the hosts with waiting addresses, in turn
    QHash<QString, int> busy_;  // probes running per host
    // A list, because the signal handlers hold references to their probes, which must stay valid
    // while others come and go.
    std::list<Probe> running_;
};

QtLinkProber::QtLinkProber(const QString& userAgent, Limits limits) : userAgent_(userAgent), limits_(limits)
{
}

QtLinkProber::~QtLinkProber() = default;

void QtLinkProber::start(const QStringList& addresses, Done done)
{
    // Replacing run_ destroys an earlier run, so its outstanding addresses get no answer.
    run_ = std::make_unique<Run>(userAgent_, limits_, std::move(done));
    for (qsizetype i = 0; i < addresses.size(); ++i)
        run_->add(i, addresses[i]);
    // Called after all addresses are queued, so that the first slots are shared among the hosts.
    // For an empty list nothing starts and done is not called.
    run_->fill();
}

void QtLinkProber::cancel()
{
    run_.reset();
}
