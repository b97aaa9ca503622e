/*
 * Reads tag fields out of a file's path by matching it against a pattern of literals and $-codes.
 * The constructor splits the pattern into pieces once and, if it holds $G, indexes the genre
 * names. For each path, read takes the trailing components the pattern asks for, drops the
 * extension and hands the rest to a NameMatcher, which backtracks until the pieces cover the whole
 * name. The spans it leaves are then turned into texts, a genre number and a track number.
 */
#include "naming/name_pattern.h"

#include "audio/genre_list.h"

#include <algorithm>
#include <climits>

namespace {

using Piece = NamePattern::Piece;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes outside A to Z stay as they are, so letters beyond ASCII compare by exact bytes.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return lowerAscii(c); });
    return lower;
}

bool endsCaseless(std::string_view text, std::string_view end) {
    if (end.size() > text.size())
        return false;
    text = text.substr(text.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(end[i]))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What the code letter after "$" reads, or nothing for a letter that is no code.
std::optional<NameCode> codeOf(char letter) {
    switch (letter) {
    case 'T':
        return NameCode::Title;
    case 'A':
        return NameCode::Artist;
    case 'a':
        return NameCode::Album;
    case 'Y':
        return NameCode::Year;
    case 'C':
        return NameCode::Comment;
    case 'G':
        return NameCode::Genre;
    case 'r':
        return NameCode::Track;
    // Stream properties are matched like other codes, but read stores nothing for them.
    case 't':
    case 'v':
    case 'l':
    case 'm':
    case 'f':
    case 'b':
        return NameCode::Skip;
    default:
        return std::nullopt;
    }
}

// Joins neighbouring literal text, so two literal pieces never stand side by side: "a$$b" becomes
// the single piece "a$b".
void addLiteral(std::vector<Piece>& pieces, std::string_view text) {
    if (pieces.empty() || pieces.back().code)
        pieces.push_back(Piece{});
    pieces.back().literal += text;
}

// The digits of text as a number, ULONG_MAX for one that is larger.
unsigned long numberOf(std::string_view digits) {
    unsigned long number = 0;
    for (char c : digits) {
        unsigned long digit = unsigned(c - '0');
        // Tested before multiplying, since the product itself could wrap round.
        if (number > (ULONG_MAX - digit) / 10)
            return ULONG_MAX;
        number = number * 10 + digit;
    }
    return number;
}

// Where the last components of path begin that a pattern with folders "/" reads; npos when
// path has fewer components.
std::size_t componentsStart(std::string_view path, std::size_t folders) {
    // Steps back one slash at a time. For "/m/a/b.mp3" and one folder it finds the slash at 4,
    // then the one at 2, and returns 3, the start of "a/b.mp3". A path that runs out of slashes at
    // the last step is taken from its beginning.
    std::size_t start = path.size();
    for (std::size_t slashes = 0; slashes <= folders; ++slashes) {
        // At start 0 the subtraction would wrap and search the whole path again.
        std::size_t slash = start == 0 ? std::string_view::npos : path.rfind('/', start - 1);
        if (slash == std::string_view::npos)
            return slashes == folders ? 0 : std::string_view::npos;
        start = slash;
        if (slashes == folders)
            return slash + 1;
    }
    return std::string_view::npos;
}

} // namespace

// One try to match a name: the pieces tried from a place in the name, depth first, each code
// shortest first; the span each piece took on the way that matched.
struct NameMatcher {
    struct Span {
        std::size_t begin = 0, end = 0;
    };

    const NamePattern& pattern;
    std::string_view name;
    std::size_t lastCut;              // bytes at the end of the last literal that stand for the
                                      // extension the name was read without
    std::vector<Span> spans;          // by piece
    std::vector<std::uint64_t> tried; // bits (piece, place) of codes that could not match there

    std::string_view literalOf(std::size_t piece) const {
        std::string_view literal = pattern.pieces[piece].literal;
        // In "$T.mp3" with a lastCut of 4 the last literal becomes empty, so $T may run to the end
        // of the name.
        if (piece + 1 == pattern.pieces.size())
            literal.remove_suffix(lastCut);
        return literal;
    }

    bool triedInVain(std::size_t piece, std::size_t at) const {
        // Each piece has name.size() + 1 places, because a piece may also begin at the very end.
        // In a name of 10 bytes, piece 2 at place 3 has bit 2 * 11 + 3 = 25.
        std::size_t bit = piece * (name.size() + 1) + at;
        return !tried.empty() && (tried[bit / 64] >> (bit % 64) & 1) != 0;
    }
    void markTried(std::size_t piece, std::size_t at) {
        std::size_t bit = piece * (name.size() + 1) + at;
        // Allocated at the first failure, so a name that matches without one needs no table.
        if (tried.empty())
            tried.assign((pattern.pieces.size() * (name.size() + 1) + 63) / 64, 0);
        tried[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }

    // Whether the text from begin to end may be what the code piece reads.
    bool mayRead(const Piece& piece, std::size_t begin, std::size_t end) const {
        if (piece.reads != NameCode::Genre)
            return true;
        std::string_view text = trimmed(name.substr(begin, end - begin));
        // A blank genre is allowed, and read then skips it; other text must be a known name, or
        // the matcher tries a longer span.
        return text.empty() || pattern.genreNamed(text).has_value();
    }

    // Whether the piece after piece can begin at place: a literal must be there.
    bool nextMayBeginAt(std::size_t piece, std::size_t place) const {
        // Compares just the first byte, to spare hopeless calls of take; match still compares the
        // whole literal.
        if (piece + 1 >= pattern.pieces.size() || pattern.pieces[piece + 1].code)
            return true;
        std::string_view literal = literalOf(piece + 1);
        return literal.empty() || (place < name.size() && name[place] == literal.front());
    }

    bool matchCode(std::size_t index, std::size_t at) {
        const Piece& piece = pattern.pieces[index];
        if (piece.reads == NameCode::Track) {
            // Takes the least number of digits first, then one more at a time: $r2 on "0123" tries
            // "01", "012" and "0123".
            std::size_t end = at;
            while (end < name.size() && end - at < piece.leastDigits && isDigit(name[end]))
                ++end;
            if (end - at < piece.leastDigits)
                return false;
            for (;; ++end) {
                if (nextMayBeginAt(index, end) && take(index, at, end))
                    return true;
                if (end >= name.size() || !isDigit(name[end]))
                    return false;
            }
        }
        // A code never reads across a folder's slash. It may read nothing at all, as end starts at
        // at.
        std::size_t limit = std::min(name.find('/', at), name.size());
        for (std::size_t end = at; end <= limit; ++end)
            if (nextMayBeginAt(index, end) && mayRead(piece, at, end) && take(index, at, end))
                return true;
        return false;
    }

    bool take(std::size_t index, std::size_t begin, std::size_t end) {
        // Later tries overwrite the span, so after a match each piece holds the span of the way
        // that succeeded.
        spans[index] = {begin, end};
        return match(index + 1, end);
    }

    bool match(std::size_t index, std::size_t at) {
        // Pieces used up before the end of the name are a failure, which sends the last codes back
        // for longer spans.
        if (index == pattern.pieces.size())
            return at == name.size();
        if (!pattern.pieces[index].code) {
            std::string_view literal = literalOf(index);
            if (name.compare(at, literal.size(), literal) != 0)
                return false;
            return take(index, at, at + literal.size());
        }
        if (triedInVain(index, at))
            return false;
        if (matchCode(index, at))
            return true;
        // Whether the rest matches depends only on the piece and the place, not on the earlier
        // spans, so a failure holds for the whole try. Without this note, patterns with many codes
        // would repeat the same searches.
        markTried(index, at);
        return false;
    }
};

NamePattern::NamePattern(std::string_view text, bool underscoresAsSpaces, const GenreList& genres)
    : underscoresAsSpaces(underscoresAsSpaces) {
    bool readsGenre = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c != '$' || i + 1 == text.size()) {
            folderCount += c == '/' ? 1 : 0;
            // A plain underscore becomes a space here because read does the same to the name.
            addLiteral(pieces, underscoresAsSpaces && c == '_' ? " " : text.substr(i, 1));
            ++i;
            continue;
        }
        char letter = text[i + 1];
        std::optional<NameCode> code = codeOf(letter);
        if (!code) { // "$$" is one "$"; "$x" stays as it stands
            addLiteral(pieces, letter == '$' ? "$" : text.substr(i, 2));
            i += 2;
            continue;
        }
        Piece piece;
        piece.code = true;
        piece.reads = *code;
        i += 2;
        if (*code == NameCode::Track) {
            piece.leastDigits = 1;
            // "$r" and "$r0" ask for at least one digit, "$r3" for at least three.
            if (i < text.size() && isDigit(text[i]))
                piece.leastDigits = std::uint8_t(std::max(1, text[i++] - '0'));
        }
        readsGenre = readsGenre || *code == NameCode::Genre;
        pieces.push_back(piece);
    }
    if (!readsGenre)
        return;
    for (USHORT number = 0; number < GenreSlots; ++number) {
        const char* name = genres.nameOf(number);
        if (name == nullptr)
            continue;
        // emplace leaves a key already present alone, so of two genres with the same name the
        // lower number wins.
        genreNames.emplace(name, number);
        caselessGenreNames.emplace(lowerAscii(name), number);
    }
}

bool NamePattern::readsFields() const {
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const Piece& p) { return p.code && p.reads != NameCode::Skip; });
}

std::optional<USHORT> NamePattern::genreNamed(std::string_view text) const {
    // The exact spelling goes first, so names that differ only in case can still be told apart.
    if (auto found = genreNames.find(std::string(text)); found != genreNames.end())
        return found->second;
    if (auto found = caselessGenreNames.find(lowerAscii(text)); found != caselessGenreNames.end())
        return found->second;
    return std::nullopt;
}

bool NamePattern::read(std::string_view path, NameReading& reading) const {
    // Cleared before anything can fail, so no values of an earlier path survive a mismatch.
    reading = NameReading{};
    std::size_t start = componentsStart(path, folderCount);
    if (start == std::string_view::npos)
        return false;
    std::string_view whole = path.substr(start);
    std::size_t fileName = whole.rfind('/') == std::string_view::npos ? 0 : whole.rfind('/') + 1;
    std::size_t dot = whole.rfind('.');
    std::string_view extension;
    // A dot in a folder name, or one that begins the file name, starts no extension.
    if (dot != std::string_view::npos && dot > fileName) {
        extension = whole.substr(dot);
        whole = whole.substr(0, dot);
    }
    // Declared out here because whole becomes a view of it and is used until the end.
    std::string spaced;
    if (underscoresAsSpaces && whole.find('_') != std::string_view::npos) {
        spaced = whole;
        std::replace(spaced.begin(), spaced.end(), '_', ' ');
        whole = spaced;
    }
    std::size_t lastCut = 0;
    // "$A - $T.mp3" on "Abba - SOS.MP3": the last literal ends in the extension whatever its case,
    // so its 4 bytes are cut and "Abba - SOS" is matched. $A gets 0 to 4, $T 7 to 10.
    if (!extension.empty() && !pieces.empty() && !pieces.back().code &&
        endsCaseless(pieces.back().literal, extension))
        lastCut = extension.size();
    NameMatcher matcher{*this, whole, lastCut, std::vector<NameMatcher::Span>(pieces.size()), {}};
    if (!matcher.match(0, 0))
        return false;
    // Goes in pattern order, so when a code occurs twice its last text that is not blank counts. A
    // track span holds digits only, which numberOf relies on.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (!piece.code || piece.reads == NameCode::Skip)
            continue;
        const NameMatcher::Span span = matcher.spans[i];
        std::string_view text = trimmed(whole.substr(span.begin, span.end - span.begin));
        if (text.empty())
            continue;
        if (piece.reads == NameCode::Genre)
            reading.genre = genreNamed(text);
        else if (piece.reads == NameCode::Track)
            reading.track = numberOf(text);
        else
            reading.texts[std::size_t(piece.reads)] = std::string(text);
    }
    return true;
}
