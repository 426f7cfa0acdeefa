#pragma once

// What a link check found for one link. The network service, the model that groups the
// answers and the window that shows them share it; the order is the order of the
// groups in the result.
enum class LinkState {
    Works,            // the page answered with success
    Moved,            // it answered after one redirect or more, at another address
    Missing,          // 404 or 410
    ServerError,      // 5xx
    NoAnswer,         // timeout, connection refused or closed, unknown host
    CertificateError, // the TLS handshake failed
    OtherError,       // any other answer: a refusal (401, 403), a redirect loop, no HTTP
    PathMissing,      // a local path or file: address that is not on disk
    PathExists,
};
