#include "store/bookmarks.h"

#include "text/cp1252.h"

#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>

namespace bookmarks {
namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// libxml2 hands out its texts as malloc'ed UTF-8.
QString takeXmlString(xmlChar* s)
{
    if (!s)
        return QString();
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(s));
    xmlFree(s);
    return text;
}

QString textOf(xmlNode* node)
{
    return takeXmlString(xmlNodeGetContent(node));
}

QString attribute(xmlNode* node, const char* name)
{
    return takeXmlString(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
}

bool isElement(const xmlNode* node, const char* name)
{
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool hasByteOrderMark(QByteArrayView d)
{
    return d.startsWith("\xEF\xBB\xBF") || d.startsWith("\xFE\xFF") || d.startsWith("\xFF\xFE");
}

bool isAscii(QByteArrayView d)
{
    for (const char c : d)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isValidUtf8(QByteArrayView d)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(d);
    return !decoder.hasError();
}

// The length of the well-formed UTF-8 sequence at p (at most n bytes there), or 0.
int utf8SequenceAt(const unsigned char* p, qsizetype n)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    const int len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (len == 0 || len > n)
        return 0;
    for (int i = 1; i < len; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F) || (b == 0xF0 && p[1] < 0x90)
        || (b == 0xF4 && p[1] > 0x8F))
        return 0;
    return len;
}

// UTF-8 with its stray bytes (a title pasted from an older file, say) taken as the
// Windows-1252 letters they were, as browsers show such a file. libxml2 would read
// everything from the first stray byte on as Latin-1.
QByteArray withStrayBytesAs1252(QByteArrayView d)
{
    QByteArray out;
    out.reserve(d.size() + d.size() / 8);
    const auto* p = reinterpret_cast<const unsigned char*>(d.data());
    for (qsizetype i = 0; i < d.size();) {
        const int len = utf8SequenceAt(p + i, d.size() - i);
        if (len > 0) {
            out.append(d.sliced(i, len));
            i += len;
        } else {
            out.append(QString(cp1252::decodeByte(p[i])).toUtf8());
            ++i;
        }
    }
    return out;
}

bool declaresUtf8(const xmlDoc* doc)
{
    if (!doc->encoding)
        return false;
    const QByteArray name = QByteArray(reinterpret_cast<const char*>(doc->encoding)).toLower();
    return name == "utf-8" || name == "utf8";
}

Doc parseWith(QByteArrayView data, const char* encoding)
{
    // This parser does not let a <DT> end the one before it, so the bookmarks of a
    // folder nest one inside the other, as deep as the folder is long; past its usual
    // limit of 256 levels it would stop reading. The file is the user's own and is held
    // in memory whole already.
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
        | HTML_PARSE_COMPACT | XML_PARSE_HUGE;
    return Doc(htmlReadMemory(data.data(), int(data.size()), nullptr, encoding, options));
}

bool declaresBookmarkFile(xmlDoc* doc)
{
    const xmlDtd* dtd = doc->intSubset;
    return dtd && dtd->name
        && QString::fromUtf8(reinterpret_cast<const char*>(dtd->name))
               .startsWith(QLatin1String("NETSCAPE-Bookmark-file"), Qt::CaseInsensitive);
}

constexpr size_t kMaxDepth = 64;

// Builds the folders from the elements in document order. A <DL> holds the content of
// the folder whose <H3> came right before it (with only a <DD> description or text in
// between); any other <DL> continues the folder it stands in. Where the parser puts a
// <DT> or the <DL> in its tree (inside the previous <DT>, say) makes no difference.
class Walker {
public:
    explicit Walker(Folder& root) { open_.push_back(&root); }

    bool sawBookmarkList() const { return sawItemInList_; }

    void run(xmlDoc* doc)
    {
        xmlNode* node = doc->children;
        while (node) {
            if (node->type == XML_ELEMENT_NODE && enter(node) && node->children) {
                node = node->children;
                continue;
            }
            // Leave this node and every ancestor that has no next sibling.
            while (node) {
                if (node->type == XML_ELEMENT_NODE)
                    leave(node);
                if (node->next) {
                    node = node->next;
                    break;
                }
                node = node->parent;
                if (node && node->type != XML_ELEMENT_NODE)
                    node = nullptr; // back at the document
            }
        }
    }

    Folder& current() { return *open_.back(); }
    QList<Keyword> takeKeywords() { return std::move(keywords_); }

    // Drops the last bookmark when it is the last element of the document.
    bool dropLastBookmarkIfLast()
    {
        if (!lastBookmarkIn_ || elementAfterLastBookmark_)
            return false;
        if (!lastBookmarkIn_->bookmarks.last().keyword.isEmpty())
            keywords_.removeLast();
        lastBookmarkIn_->bookmarks.removeLast();
        return true;
    }

private:
    // Returns whether the walk goes into the element's children.
    bool enter(xmlNode* node)
    {
        elementAfterLastBookmark_ = true;
        if (isElement(node, "dl")) {
            ++lists_;
            opensFolder_.push_back(pending_ != nullptr);
            depth_ += pending_ ? 1 : 0;
            open_.push_back(pending_ ? pending_ : &current());
            pending_ = nullptr;
            return true;
        }
        if (isElement(node, "h3")) {
            sawItemInList_ = sawItemInList_ || lists_ > 0;
            // Folders nested deeper than this (a damaged or hostile file) give their
            // bookmarks to the deepest folder kept.
            if (depth_ >= kMaxDepth) {
                pending_ = nullptr;
                return false;
            }
            current().folders.push_back(Folder{textOf(node), {}, {}});
            pending_ = &current().folders.back();
            return false;
        }
        if (isElement(node, "a")) {
            sawItemInList_ = sawItemInList_ || lists_ > 0;
            Bookmark b{textOf(node), attribute(node, "href"), attribute(node, "lomvirexta_link"),
                       attribute(node, "shortcuturl")};
            if (!b.keyword.isEmpty())
                keywords_.append(Keyword{b.keyword, b.href});
            current().bookmarks.append(std::move(b));
            pending_ = nullptr;
            lastBookmarkIn_ = &current();
            elementAfterLastBookmark_ = false;
            return false;
        }
        // The page's title, scripts and styles hold no bookmark.
        return !isElement(node, "head") && !isElement(node, "script") && !isElement(node, "style");
    }

    void leave(xmlNode* node)
    {
        if (isElement(node, "dl")) {
            --lists_;
            depth_ -= opensFolder_.back() ? 1 : 0;
            opensFolder_.pop_back();
            open_.pop_back();
            // A folder heading left open at the end of a list has no content here.
            pending_ = nullptr;
        }
    }

    // The folders whose <DL> is open, innermost last. Only the innermost one gains
    // folders, so the pointers to the outer ones stay valid.
    std::vector<Folder*> open_;
    std::vector<bool> opensFolder_; // for each open <DL>: whether it is a folder's
    size_t depth_ = 0;              // the folders open
    Folder* pending_ = nullptr;     // the folder of the last <H3>, waiting for its <DL>
    int lists_ = 0;
    bool sawItemInList_ = false;
    // The folder of the last bookmark, and whether another element followed it. No
    // vector of folders changes after the last element, so the pointer stays valid.
    Folder* lastBookmarkIn_ = nullptr;
    bool elementAfterLastBookmark_ = false;
    QList<Keyword> keywords_;
};

// The file ends inside a tag: its last '<' has no '>' after it.
bool endsInsideTag(QByteArrayView data)
{
    return data.lastIndexOf('<') > data.lastIndexOf('>');
}

} // namespace

ParseResult parse(QByteArrayView data)
{
    ParseResult result;
    if (data.isEmpty() || data.size() > INT_MAX)
        return result;
    xmlInitParser();
    Doc doc = parseWith(data, nullptr);
    // Without a declared encoding libxml2 reads Latin-1, which turns UTF-8 into
    // mojibake and the Windows-1252 letters of 0x80-0x9F into control characters.
    if (doc && !doc->encoding && !hasByteOrderMark(data) && !isAscii(data))
        doc = parseWith(data, isValidUtf8(data) ? "UTF-8" : "windows-1252");
    QByteArray repaired;
    const bool utf8 = data.startsWith("\xEF\xBB\xBF") || (doc && declaresUtf8(doc.get()));
    if (doc && utf8 && !isValidUtf8(data)) {
        repaired = withStrayBytesAs1252(data);
        doc = parseWith(repaired, "UTF-8");
    }
    if (!doc)
        return result;
    Walker walker(result.root);
    walker.run(doc.get());
    if (!declaresBookmarkFile(doc.get()) && !walker.sawBookmarkList()) {
        result = ParseResult{};
        result.status = ParseStatus::NotBookmarkFile;
        return result;
    }
    result.lastBookmarkCutOff = endsInsideTag(data) && walker.dropLastBookmarkIfLast();
    result.keywords = walker.takeKeywords();

    result.status = ParseStatus::Ok;
    return result;
}

// --- writing ------------------------------------------------------------------------

namespace {

void appendEscaped(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
            break;
        }
    }
}

void appendAttribute(QByteArray& out, const char* name, const QString& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

// The content of a folder's <DL>, indented by depth.
void appendContent(QByteArray& out, const Folder& folder, int depth)
{
    const QByteArray indent(4 * depth, ' ');
    for (const Bookmark& b : folder.bookmarks) {
        out += indent + "<DT><A";
        appendAttribute(out, "HREF", b.href);
        if (!b.ownLink.isEmpty())
            appendAttribute(out, kOwnLinkAttribute, b.ownLink);
        if (!b.keyword.isEmpty())
            appendAttribute(out, "SHORTCUTURL", b.keyword);
        out += '>';
        appendEscaped(out, b.title);
        out += "</A>\n";
    }
    for (const Folder& sub : folder.folders) {
        out += indent + "<DT><H3>";
        appendEscaped(out, sub.title);
        out += "</H3>\n" + indent + "<DL><p>\n";
        appendContent(out, sub, depth + 1);
        out += indent + "</DL><p>\n";
    }
}

} // namespace

QByteArray write(const Folder& root)
{
    QByteArray out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                     "<!-- This is an automatically generated file.\n"
                     "     It will be read and overwritten.\n"
                     "     DO NOT EDIT! -->\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                     "<TITLE>Bookmarks</TITLE>\n"
                     "<H1>Bookmarks</H1>\n"
                     "<DL><p>\n";
    appendContent(out, root, 1);
    out += "</DL><p>\n";
    return out;
}

} // namespace bookmarks
