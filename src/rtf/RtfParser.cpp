// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfParser.h"

#include "CodePage.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace orvel::rtf::detail {

namespace {

// Every control word the parser acts on. lookup maps RTF names to these, and several names share
// one value where the parser treats them alike: headerr and header, the underline variants, the
// border styles. Unknown stands for any word not in kKeywords.
enum class Kw : quint16 {
    Unknown,
    // destinations
    Fonttbl,
    Colortbl,
    Pict,
    Header,
    Footer,
    HeaderOther,
    FooterOther,
    Field,
    Fldinst,
    Fldrslt,
    Listtable,
    Listoverridetable,
    Pn,
    Shppict,
    Nonshppict,
    Object,
    Shp,
    Result,
    Upr,
    Ud,
    Footnote,
    Bkmkstart,
    Bkmkend,
    Leveltext,
    Pntxta,
    Pntxtb,
    SkipDest,
    // text and breaks
    Par,
    Line,
    Page,
    Sect,
    Tab,
    Cell,
    Nestcell,
    Row,
    Nestrow,
    Emdash,
    Endash,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Bullet,
    Emspace,
    Enspace,
    Qmspace,
    Zwj,
    Zwnj,
    Ltrmark,
    Rtlmark,
    U,
    Uc,
    Bin,
    Chftn,
    // character formatting
    Plain,
    B,
    I,
    Ul,
    Ulnone,
    Uld,
    Uldb,
    Uldash,
    Ulw,
    Ulwave,
    Strike,
    Fs,
    F,
    Cf,
    Highlight,
    Cb,
    Super,
    Sub,
    Nosupersub,
    V,
    Caps,
    Scaps,
    // paragraph formatting
    Pard,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    Slmult,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    Intbl,
    Itap,
    Pagebb,
    Ls,
    Ilvl,
    // tables
    Trowd,
    Cellx,
    Trgaph,
    Trleft,
    Trql,
    Trqr,
    Trqc,
    Trhdr,
    Clbrdrt,
    Clbrdrl,
    Clbrdrb,
    Clbrdrr,
    Trbrdrt,
    Trbrdrl,
    Trbrdrb,
    Trbrdrr,
    Trbrdrh,
    Trbrdrv,
    ParaBorder,
    Brdrs,
    Brdrdb,
    Brdrdot,
    Brdrdash,
    Brdrnone,
    Brdrw,
    Brdrcf,
    Clcbpat,
    Clvmgf,
    Clvmrg,
    Clmgf,
    Clmrg,
    Clvertalt,
    Clvertalc,
    Clvertalb,
    Clpadl,
    Clpadt,
    Clpadr,
    Clpadb,
    // page and document
    Paperw,
    Paperh,
    Margl,
    Margr,
    Margt,
    Margb,
    Headery,
    Footery,
    Landscape,
    Pgwsxn,
    Pghsxn,
    Marglsxn,
    Margrsxn,
    Margtsxn,
    Margbsxn,
    Lndscpsxn,
    Deftab,
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    // tables of the header
    Fcharset,
    Cpg,
    Red,
    Green,
    Blue,
    // pictures
    Picw,
    Pich,
    Picwgoal,
    Pichgoal,
    Picscalex,
    Picscaley,
    Pngblip,
    Jpegblip,
    Emfblip,
    Wmetafile,
    Dibitmap,
    // lists
    List,
    Listlevel,
    Levelnfc,
    Levelstartat,
    Leveljc,
    Listid,
    Listoverride,
    Pnlvlblt,
    Pnlvlbody,
    Pnlvlcont,
    Pnlvl,
    Pnstart,
    Lfolevel,
    Listoverridestartat,
    Pndec,
    Pnucrm,
    Pnlcrm,
    Pnucltr,
    Pnlcltr,
};

struct KeywordEntry
{
    const char *name;
    Kw kw;
};

// Name-to-keyword pairs from which lookup builds its hash on first use. QHash::insert overwrites,
// so if a name were listed twice the later entry would win. Aliases simply point at the same Kw
// value.
const KeywordEntry kKeywords[] = {
    {"fonttbl", Kw::Fonttbl},
    {"colortbl", Kw::Colortbl},
    {"pict", Kw::Pict},
    {"header", Kw::Header},
    {"headerr", Kw::Header},
    {"footer", Kw::Footer},
    {"footerr", Kw::Footer},
    {"headerl", Kw::HeaderOther},
    {"headerf", Kw::HeaderOther},
    {"footerl", Kw::FooterOther},
    {"footerf", Kw::FooterOther},
    {"field", Kw::Field},
    {"fldinst", Kw::Fldinst},
    {"fldrslt", Kw::Fldrslt},
    {"listtable", Kw::Listtable},
    {"listoverridetable", Kw::Listoverridetable},
    {"pn", Kw::Pn},
    {"shppict", Kw::Shppict},
    {"nonshppict", Kw::Nonshppict},
    {"object", Kw::Object},
    {"shp", Kw::Shp},
    {"result", Kw::Result},
    {"shprslt", Kw::Result},
    {"upr", Kw::Upr},
    {"ud", Kw::Ud},
    {"footnote", Kw::Footnote},
    {"bkmkstart", Kw::Bkmkstart},
    {"bkmkend", Kw::Bkmkend},
    {"leveltext", Kw::Leveltext},
    {"pntxta", Kw::Pntxta},
    {"pntxtb", Kw::Pntxtb},
    // Destinations whose content is never text of the document.
    {"stylesheet", Kw::SkipDest},
    {"info", Kw::SkipDest},
    {"filetbl", Kw::SkipDest},
    {"revtbl", Kw::SkipDest},
    {"rsidtbl", Kw::SkipDest},
    {"annotation", Kw::SkipDest},
    {"atnid", Kw::SkipDest},
    {"atnauthor", Kw::SkipDest},
    {"comment", Kw::SkipDest},
    {"xe", Kw::SkipDest},
    {"tc", Kw::SkipDest},
    {"txe", Kw::SkipDest},
    {"pntext", Kw::SkipDest},
    {"listtext", Kw::SkipDest},
    {"template", Kw::SkipDest},
    {"author", Kw::SkipDest},
    {"operator", Kw::SkipDest},
    {"title", Kw::SkipDest},
    {"subject", Kw::SkipDest},
    {"keywords", Kw::SkipDest},
    {"doccomm", Kw::SkipDest},
    {"company", Kw::SkipDest},
    {"category", Kw::SkipDest},
    {"creatim", Kw::SkipDest},
    {"revtim", Kw::SkipDest},
    {"printim", Kw::SkipDest},
    {"buptim", Kw::SkipDest},
    {"ftnsep", Kw::SkipDest},
    {"ftnsepc", Kw::SkipDest},
    {"ftncn", Kw::SkipDest},
    {"aftnsep", Kw::SkipDest},
    {"aftnsepc", Kw::SkipDest},
    {"aftncn", Kw::SkipDest},
    {"objdata", Kw::SkipDest},
    {"shpinst", Kw::SkipDest},
    {"shptxt", Kw::SkipDest},
    {"do", Kw::SkipDest},
    {"generator", Kw::SkipDest},
    {"userprops", Kw::SkipDest},
    {"xmlnstbl", Kw::SkipDest},
    {"pgdsctbl", Kw::SkipDest},
    {"themedata", Kw::SkipDest},
    {"latentstyles", Kw::SkipDest},
    {"datastore", Kw::SkipDest},
    {"colorschememapping", Kw::SkipDest},
    {"listname", Kw::SkipDest},
    {"levelnumbers", Kw::SkipDest},
    {"nesttableprops", Kw::SkipDest},
    {"nonesttables", Kw::SkipDest},
    // text and breaks
    {"par", Kw::Par},
    {"line", Kw::Line},
    {"page", Kw::Page},
    {"sect", Kw::Sect},
    {"tab", Kw::Tab},
    {"cell", Kw::Cell},
    {"nestcell", Kw::Nestcell},
    {"row", Kw::Row},
    {"nestrow", Kw::Nestrow},
    {"emdash", Kw::Emdash},
    {"endash", Kw::Endash},
    {"lquote", Kw::Lquote},
    {"rquote", Kw::Rquote},
    {"ldblquote", Kw::Ldblquote},
    {"rdblquote", Kw::Rdblquote},
    {"bullet", Kw::Bullet},
    {"emspace", Kw::Emspace},
    {"enspace", Kw::Enspace},
    {"qmspace", Kw::Qmspace},
    {"zwj", Kw::Zwj},
    {"zwnj", Kw::Zwnj},
    {"ltrmark", Kw::Ltrmark},
    {"rtlmark", Kw::Rtlmark},
    {"u", Kw::U},
    {"uc", Kw::Uc},
    {"bin", Kw::Bin},
    {"chftn", Kw::Chftn},
    // character formatting
    {"plain", Kw::Plain},
    {"b", Kw::B},
    {"i", Kw::I},
    {"ul", Kw::Ul},
    {"ulnone", Kw::Ulnone},
    {"uld", Kw::Uld},
    {"uldb", Kw::Uldb},
    {"uldash", Kw::Uldash},
    {"uldashd", Kw::Uldash},
    {"uldashdd", Kw::Uldash},
    {"ulth", Kw::Ul},
    {"ulw", Kw::Ulw},
    {"ulwave", Kw::Ulwave},
    {"ulhwave", Kw::Ulwave},
    {"strike", Kw::Strike},
    {"striked", Kw::Strike},
    {"fs", Kw::Fs},
    {"f", Kw::F},
    {"cf", Kw::Cf},
    {"highlight", Kw::Highlight},
    {"cb", Kw::Cb},
    {"chcbpat", Kw::Cb},
    {"super", Kw::Super},
    {"sub", Kw::Sub},
    {"nosupersub", Kw::Nosupersub},
    {"v", Kw::V},
    {"caps", Kw::Caps},
    {"scaps", Kw::Scaps},
    // paragraph formatting
    {"pard", Kw::Pard},
    {"ql", Kw::Ql},
    {"qr", Kw::Qr},
    {"qc", Kw::Qc},
    {"qj", Kw::Qj},
    {"qd", Kw::Qj},
    {"li", Kw::Li},
    {"lin", Kw::Li},
    {"ri", Kw::Ri},
    {"rin", Kw::Ri},
    {"fi", Kw::Fi},
    {"sb", Kw::Sb},
    {"sa", Kw::Sa},
    {"sl", Kw::Sl},
    {"slmult", Kw::Slmult},
    {"tx", Kw::Tx},
    {"tqr", Kw::Tqr},
    {"tqc", Kw::Tqc},
    {"tqdec", Kw::Tqdec},
    {"intbl", Kw::Intbl},
    {"itap", Kw::Itap},
    {"pagebb", Kw::Pagebb},
    {"ls", Kw::Ls},
    {"ilvl", Kw::Ilvl},
    // tables
    {"trowd", Kw::Trowd},
    {"cellx", Kw::Cellx},
    {"trgaph", Kw::Trgaph},
    {"trleft", Kw::Trleft},
    {"trql", Kw::Trql},
    {"trqr", Kw::Trqr},
    {"trqc", Kw::Trqc},
    {"trhdr", Kw::Trhdr},
    {"clbrdrt", Kw::Clbrdrt},
    {"clbrdrl", Kw::Clbrdrl},
    {"clbrdrb", Kw::Clbrdrb},
    {"clbrdrr", Kw::Clbrdrr},
    {"trbrdrt", Kw::Trbrdrt},
    {"trbrdrl", Kw::Trbrdrl},
    {"trbrdrb", Kw::Trbrdrb},
    {"trbrdrr", Kw::Trbrdrr},
    {"trbrdrh", Kw::Trbrdrh},
    {"trbrdrv", Kw::Trbrdrv},
    {"brdrt", Kw::ParaBorder},
    {"brdrl", Kw::ParaBorder},
    {"brdrb", Kw::ParaBorder},
    {"brdrr", Kw::ParaBorder},
    {"box", Kw::ParaBorder},
    {"brdrbtw", Kw::ParaBorder},
    {"brdrs", Kw::Brdrs},
    {"brdrth", Kw::Brdrs},
    {"brdrsh", Kw::Brdrs},
    {"brdrhair", Kw::Brdrs},
    {"brdrdb", Kw::Brdrdb},
    {"brdrdot", Kw::Brdrdot},
    {"brdrdash", Kw::Brdrdash},
    {"brdrdashsm", Kw::Brdrdash},
    {"brdrnone", Kw::Brdrnone},
    {"brdrnil", Kw::Brdrnone},
    {"brdrtbl", Kw::Brdrnone},
    {"brdrw", Kw::Brdrw},
    {"brdrcf", Kw::Brdrcf},
    {"clcbpat", Kw::Clcbpat},
    {"clvmgf", Kw::Clvmgf},
    {"clvmrg", Kw::Clvmrg},
    {"clmgf", Kw::Clmgf},
    {"clmrg", Kw::Clmrg},
    {"clvertalt", Kw::Clvertalt},
    {"clvertalc", Kw::Clvertalc},
    {"clvertalb", Kw::Clvertalb},
    {"clpadl", Kw::Clpadl},
    {"clpadt", Kw::Clpadt},
    {"clpadr", Kw::Clpadr},
    {"clpadb", Kw::Clpadb},
    // page and document
    {"paperw", Kw::Paperw},
    {"paperh", Kw::Paperh},
    {"margl", Kw::Margl},
    {"margr", Kw::Margr},
    {"margt", Kw::Margt},
    {"margb", Kw::Margb},
    {"headery", Kw::Headery},
    {"footery", Kw::Footery},
    {"landscape", Kw::Landscape},
    {"pgwsxn", Kw::Pgwsxn},
    {"pghsxn", Kw::Pghsxn},
    {"marglsxn", Kw::Marglsxn},
    {"margrsxn", Kw::Margrsxn},
    {"margtsxn", Kw::Margtsxn},
    {"margbsxn", Kw::Margbsxn},
    {"lndscpsxn", Kw::Lndscpsxn},
    {"deftab", Kw::Deftab},
    {"ansi", Kw::Ansi},
    {"mac", Kw::Mac},
    {"pc", Kw::Pc},
    {"pca", Kw::Pca},
    {"ansicpg", Kw::Ansicpg},
    {"deff", Kw::Deff},
    {"fcharset", Kw::Fcharset},
    {"cpg", Kw::Cpg},
    {"red", Kw::Red},
    {"green", Kw::Green},
    {"blue", Kw::Blue},
    // pictures
    {"picw", Kw::Picw},
    {"pich", Kw::Pich},
    {"picwgoal", Kw::Picwgoal},
    {"pichgoal", Kw::Pichgoal},
    {"picscalex", Kw::Picscalex},
    {"picscaley", Kw::Picscaley},
    {"pngblip", Kw::Pngblip},
    {"jpegblip", Kw::Jpegblip},
    {"emfblip", Kw::Emfblip},
    {"wmetafile", Kw::Wmetafile},
    {"dibitmap", Kw::Dibitmap},
    {"wbitmap", Kw::Dibitmap},
    // lists
    {"list", Kw::List},
    {"listlevel", Kw::Listlevel},
    {"levelnfc", Kw::Levelnfc},
    {"levelnfcn", Kw::Levelnfc},
    {"levelstartat", Kw::Levelstartat},
    {"leveljc", Kw::Leveljc},
    {"leveljcn", Kw::Leveljc},
    {"listid", Kw::Listid},
    {"listoverride", Kw::Listoverride},
    {"pnlvlblt", Kw::Pnlvlblt},
    {"pnlvlbody", Kw::Pnlvlbody},
    {"pnlvlcont", Kw::Pnlvlcont},
    {"pnlvl", Kw::Pnlvl},
    {"lfolevel", Kw::Lfolevel},
    {"listoverridestartat", Kw::Listoverridestartat},
    {"pnstart", Kw::Pnstart},
    {"pndec", Kw::Pndec},
    {"pnucrm", Kw::Pnucrm},
    {"pnlcrm", Kw::Pnlcrm},
    {"pnucltr", Kw::Pnucltr},
    {"pnlcltr", Kw::Pnlcltr},
};

// The hash is built once, on the first call. Its keys are views into the string literals of
// kKeywords, which live for the whole program. Matching is exact and case-sensitive, so "B" or
// "Par" come back as Unknown.
Kw lookup(QByteArrayView word)
{
    static const QHash<QByteArrayView, Kw> table = [] {
        QHash<QByteArrayView, Kw> t;
        for (const KeywordEntry &e : kKeywords)
            t.insert(QByteArrayView(e.name), e.kw);
        return t;
    }();
    return table.value(word, Kw::Unknown);
}

// std::clamp needs low not above high. Every call in this file passes bounds in that order.
int clampValue(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// Lengths beyond 22 inches make no sense on paper; clamping keeps later arithmetic safe.
constexpr int kMaxTwips = 31680;

// For lengths that may be negative, such as indents, line spacing and cell edges: -40000 becomes
// -31680 and 40000 becomes 31680.
int twips(int value)
{
    return clampValue(value, -kMaxTwips, kMaxTwips);
}

// For lengths that cannot be negative (spacing, paper, margins, tab stops): -5 becomes 0 and 40000
// becomes 31680.
int positiveTwips(int value)
{
    return clampValue(value, 0, kMaxTwips);
}

// Returns the value of one hex digit in either case, or -1 for any other byte. The picture reader
// skips bytes that give -1, so blanks and line breaks between the digits do no harm.
int hexNibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Recognises PNG and JPEG data by their leading signature bytes. finishPicture lets a match
// override the kind the blip keyword declared and keeps the declared kind when nothing matches.
ImageKind sniffImage(const QByteArray &data)
{
    if (data.startsWith("\x89PNG"))
        return ImageKind::Png;
    if (data.startsWith("\xFF\xD8"))
        return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

} // namespace

RtfParser::Outcome RtfParser::parse(QByteArrayView input, RtfContent &content)
{
    // content is filled in place. The outcome is reset on every call, so the flags describe only
    // this input.
    m_content = &content;
    m_outcome = Outcome();

    // Leading whitespace is passed over before the signature check. Any other byte before "{\rtf"
    // marks the input as not RTF, and nothing is parsed.
    qsizetype start = 0;
    while (start < input.size() && QChar::isSpace(static_cast<unsigned char>(input[start])))
        ++start;
    if (!input.sliced(start).startsWith("{\\rtf")) {
        m_outcome.isRtf = false;
        return m_outcome;
    }

    // The tokenizer sees the input from the signature on, so its positions are relative to start;
    // that is why the trailing check adds start back.
    RtfTokenizer tokenizer(input.sliced(start));
    m_tokenizer = &tokenizer;
    bool rootClosed = false;
    for (;;) {
        const RtfTokenizer::Token token = tokenizer.next();
        if (token.type == RtfTokenizer::Type::End)
            break;
        // The \* flag lives for exactly one token: it is read and cleared on every token. A group
        // start or plain text right after \* therefore cancels it.
        const bool optional = m_optionalDestination;
        m_optionalDestination = false;
        if (token.type == RtfTokenizer::Type::GroupStart) {
            groupStart();
            continue;
        }
        if (token.type == RtfTokenizer::Type::GroupEnd) {
            // The } that closes the outermost State ends the document. Whatever follows is not
            // parsed, only checked below.
            if (m_ignoredDepth == 0 && m_stack.size() == 1) {
                groupEnd();
                rootClosed = true;
                break;
            }
            groupEnd();
            continue;
        }
        // Tokens with no open State, or inside groups dropped for depth, change nothing.
        if (m_stack.isEmpty() || m_ignoredDepth > 0) {
            // Inside groups nested too deep only \bin matters: its data must not be read as RTF.
            if (token.type == RtfTokenizer::Type::ControlWord && token.word == "bin" && token.hasParam)
                tokenizer.takeBytes(token.param);
            continue;
        }
        switch (token.type) {
        case RtfTokenizer::Type::ControlWord:
            if (optional && state().dest == Dest::Skip) {
                handleWord(token.word, token.hasParam, token.param);
                break;
            }
            // An optional destination the parser does not know turns the whole group into Skip.
            // resume is Skip as well, so no \result inside it brings text back, and the group
            // counts in skippedGroups.
            if (optional && !handleDestination(token.word, true)) {
                state().dest = Dest::Skip;
                state().resume = Dest::Skip;
                ++m_outcome.skippedGroups;
                break;
            }
            // A \* destination that handleDestination accepted is already set up; only words not
            // marked optional reach handleWord.
            if (!optional)
                handleWord(token.word, token.hasParam, token.param);
            break;
        case RtfTokenizer::Type::ControlSymbol:
            // A control symbol token with an empty word passes NUL, which handleSymbol ignores in
            // every destination.
            handleSymbol(token.word.isEmpty() ? '\0' : token.word[0]);
            break;
        case RtfTokenizer::Type::HexByte: handleByte(token.byte); break;
        case RtfTokenizer::Type::Text: handleText(token.word); break;
        default: break;
        }
    }

    // Input that ends before the root group closes is flagged unbalanced. The ignored depth is
    // zeroed first, so the loop below pops real States and each pop stores what is in progress:
    // paragraphs, tables, notes and pictures.
    if (!rootClosed) {
        m_outcome.balanced = false;
        // Truncated input: keep what was read so far.
        m_ignoredDepth = 0;
        while (!m_stack.isEmpty())
            groupEnd();
    } else {
        // Only blanks and NULs may follow the document.
        const QByteArrayView rest = input.sliced(start + tokenizer.position());
        for (char c : rest) {
            if (!QChar::isSpace(static_cast<unsigned char>(c)) && c != '\0') {
                m_outcome.balanced = false;
                break;
            }
        }
    }

    // Overrides are resolved only after the whole input is read, because the override table refers
    // to lists by \listid. Each \ls number gets a copy of the matching list's levels plus the
    // override's own restart numbers. An override naming a list that was never read gets no entry
    // in content.lists.
    for (auto it = m_overrides.cbegin(); it != m_overrides.cend(); ++it) {
        for (const ListDef &list : std::as_const(m_lists)) {
            if (list.id == it->listId) {
                content.lists.insert(it.key(), ListInfo{list.id, list.levels, it->restart});
                break;
            }
        }
    }

    PageSetup &page = content.page;
    // If the paper is under 720 twips (half an inch) in either direction, both dimensions fall
    // back to the RTF default together.
    if (page.paperWidth < 720 || page.paperHeight < 720) {
        const PageSetup defaults = PageSetup::rtfDefaults();
        page.paperWidth = defaults.paperWidth;
        page.paperHeight = defaults.paperHeight;
    }
    // Margins that leave no room are replaced on both sides. Example: paper width 12240 with left
    // 7000 and right 6000 gives 13000 ≥ 12240, so left and right both become min(default left
    // margin, 12240 / 4 = 3060); top and bottom work the same way with the paper height.
    if (page.marginLeft + page.marginRight >= page.paperWidth
        || page.marginTop + page.marginBottom >= page.paperHeight) {
        const PageSetup defaults = PageSetup::rtfDefaults();
        page.marginLeft = std::min(defaults.marginLeft, page.paperWidth / 4);
        page.marginRight = page.marginLeft;
        page.marginTop = std::min(defaults.marginTop, page.paperHeight / 4);
        page.marginBottom = page.marginTop;
    }
    // The tokenizer is a local of this call, so the pointer to it must not outlive the call.
    m_tokenizer = nullptr;
    return m_outcome;
}

// Maps State::flow to the stream that text goes into: 1 is the header, 2 the footer, 3 the
// footnote being built. 0, and any other value, is the body.
Flow &RtfParser::flow()
{
    switch (state().flow) {
    case 1: return m_content->header;
    case 2: return m_content->footer;
    case 3: return m_noteFlow;
    default: return m_content->body;
    }
}

// Interns character formats so that equal CharProps get the same index into content.formats. A
// repeat of the last props is answered without hashing. Otherwise the hash finds an existing index
// or the props are appended: the first format gets 0, a second distinct one gets 1, and the first
// again returns 0.
int RtfParser::formatIndex(const CharProps &props)
{
    if (m_lastFormat >= 0 && props == m_lastProps)
        return m_lastFormat;
    auto it = m_formatIndex.constFind(props);
    int index;
    if (it != m_formatIndex.cend()) {
        index = it.value();
    } else {
        index = m_content->formats.size();
        m_content->formats.append(props);
        m_formatIndex.insert(props, index);
    }
    m_lastProps = props;
    m_lastFormat = index;
    return index;
}

// Picks the code page used to decode bytes in the current font. A font's own code page, from
// \fcharset or \cpg, wins; a font stored with 0, or an unknown font, follows the document's code
// page. Font -1 means the \deff font.
int RtfParser::currentCodePage() const
{
    const State &s = m_stack.last();
    const int font = s.chr.font >= 0 ? s.chr.font : m_content->defaultFont;
    const auto it = m_content->fonts.constFind(font);
    if (it != m_content->fonts.cend() && it->codePage != 0)
        return it->codePage;
    return m_documentCodePage;
}

// \plain goes back to CharProps defaults: default font, 24 half-points, no link and no note. So
// \plain inside a link's result text ends the link for the rest of the group.
void RtfParser::resetCharProps(CharProps &props) const
{
    props = CharProps();
}

// Each { pushes a copy of the enclosing state, so formatting, destination and flow changes made
// inside a group vanish at its }. Beyond kMaxDepth, or inside a group already dropped, only a
// counter rises, and the matching } lowers it again.
void RtfParser::groupStart()
{
    if (m_ignoredDepth > 0 || m_stack.size() >= kMaxDepth) {
        ++m_ignoredDepth;
        return;
    }
    if (m_stack.isEmpty())
        m_stack.append(State());
    else
        m_stack.append(m_stack.last());
    m_ucSkip = 0;
}

void RtfParser::groupEnd()
{
    if (m_ignoredDepth > 0) {
        --m_ignoredDepth;
        return;
    }
    // A } with no open group marks the document unbalanced and is otherwise ignored.
    if (m_stack.isEmpty()) {
        m_outcome.balanced = false;
        return;
    }
    // Fallback skips and a half-read double-byte character end with their group.
    m_ucSkip = 0;
    m_pendingLeadByte = -1;
    // When the root closes, the body's last paragraph is kept even without a final \par, and an
    // open table is closed into the body's items.
    if (m_stack.size() == 1) {
        Flow &body = m_content->body;
        if (state().flow == 0 && body.current.hasContent())
            endParagraph(false);
        finishFlow(body);
        m_stack.removeLast();
        return;
    }
    const State &popped = m_stack.last();
    const State &parent = m_stack[m_stack.size() - 2];
    // Leaving a group that switched flow (header, footer or note) finishes that flow while the
    // group's State is still on top. flow() must still return the flow being left, so the pop has
    // to come after.
    if (popped.flow != parent.flow) {
        Flow &f = flow();
        if (popped.flow == 3) {
            finishNote();
        } else {
            if (f.current.hasContent())
                endParagraph(false);
            finishFlow(f);
        }
    }
    // popped refers into m_stack, and removeLast invalidates that reference, so the destination is
    // copied first.
    const Dest poppedDest = popped.dest;
    m_stack.removeLast();
    const Dest dest = state().dest;
    // The actions below run only when a destination's group closes into a different destination; a
    // nested { } inside \pict does not end the picture early.
    if (poppedDest == Dest::Pict && dest != Dest::Pict)
        finishPicture();
    else if (poppedDest == Dest::FontTable) {
        // The last font entry may lack its ';', so it is stored here.
        commitFont();
        // The font table decides the code page of text written in the default font.
        if (dest != Dest::FontTable)
            state().codePage = currentCodePage();
    } else if (poppedDest == Dest::OldList && dest != Dest::OldList) {
        // The \pn group's settings are handed to the paragraph properties of the enclosing group,
        // so they apply to the paragraph being written there.
        ParaProps &p = state().para;
        p.oldListFormat = m_oldList.oldListFormat;
        p.oldListStart = m_oldList.oldListStart;
        p.oldListLevel = m_oldList.oldListLevel;
        p.oldListPrefix = m_oldList.oldListPrefix;
        p.oldListSuffix = m_oldList.oldListSuffix;
    } else if (poppedDest == Dest::OldListText && dest == Dest::OldList) {
        (m_oldListSuffix ? m_oldList.oldListSuffix : m_oldList.oldListPrefix) = cleanListText(m_capture);
    } else if (poppedDest == Dest::LevelText && dest == Dest::ListTable) {
        // \leveltext is finished only when its group closes back into the list table. That is the
        // only place handleDestination lets it start.
        finishLevelText();
    } else if (poppedDest == Dest::Bookmark && dest == Dest::Body) {
        // resume carries which end this bookmark group was: handleDestination leaves Body for
        // \bkmkstart and Skip for \bkmkend.
        addBookmark(popped.resume == Dest::Body);
    }
}

// The field instruction has its own buffer because \fldrslt reads it after the \fldinst group is
// gone. List texts and bookmark names share m_capture, and each of those destinations clears it on
// entry.
QString *RtfParser::captureTarget()
{
    switch (state().dest) {
    case Dest::FieldInstruction: return &m_fieldInstruction;
    case Dest::OldListText:
    case Dest::LevelText:
    case Dest::Bookmark: return &m_capture;
    default: return nullptr;
    }
}

void RtfParser::finishLevelText()
{
    // "\'02\'00." is a length, then the text with level numbers as bytes 0 to 8. A single
    // number gives the prefix and suffix QTextListFormat can show.
    if (m_lists.isEmpty() || m_lists.last().levels.isEmpty() || m_capture.isEmpty())
        return;
    // The first character must be a raw byte below 0x20, which handleByte keeps as it is.
    // Otherwise the level keeps its default prefix and suffix.
    const int length = m_capture.at(0).unicode();
    if (length >= 0x20)
        return;
    // mid stops at the end of the text, so a length beyond what was captured just takes what is
    // there.
    const QString text = m_capture.mid(1, length);
    qsizetype placeholder = -1;
    // Example: "\'03(\'00)" gives length 3 and text "(", NUL, ")", so the placeholder is at 1, the
    // prefix is "(" and the suffix is ")". If the text holds two level numbers, the level keeps
    // its defaults.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() < 9) {
            if (placeholder >= 0)
                return;
            placeholder = i;
        }
    }
    if (placeholder < 0)
        return;
    // The level just defined is always the last level of the last list, because \listlevel only
    // ever appends.
    ListLevel &level = m_lists.last().levels.last();
    level.prefix = cleanListText(text.left(placeholder));
    level.suffix = cleanListText(text.mid(placeholder + 1));
}

// A bookmark becomes a run with no text in the current paragraph. A name that cleans down to
// nothing adds no run.
void RtfParser::addBookmark(bool start)
{
    const QString name = cleanBookmarkName(m_capture);
    if (name.isEmpty())
        return;
    Run run;
    run.text = name;
    run.kind = start ? Run::BookmarkStart : Run::BookmarkEnd;
    flow().current.runs.append(run);
}

QString RtfParser::linkTarget(const QString &instruction)
{
    // HYPERLINK "address" \l "place" \o "tip": the address, a place inside it or both.
    static const QRegularExpression field(QStringLiteral("^\\s*HYPERLINK(?=\\s|\")(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Only HYPERLINK instructions yield an address; any other field gives an empty string, and so
    // no link.
    const QRegularExpressionMatch m = field.match(instruction);
    if (!m.hasMatch())
        return QString();
    // A token is either a quoted string, where a missing closing quote runs to the end, or a
    // stretch of non-blanks.
    static const QRegularExpression token(QStringLiteral("\"([^\"]*)\"?|(\\S+)"));
    static const QRegularExpression switchWord(QStringLiteral("^\\\\[A-Za-z]$"));
    QString address;
    QString place;
    bool haveAddress = false;
    QString pendingSwitch;
    // The first token that is neither a switch nor a switch's argument is the address. \l takes
    // the next token as the place; \o and \t consume theirs unused; other one-letter switches take
    // none. Example: HYPERLINK "page.html" \l "top" gives "page.html#top", and HYPERLINK \l "top"
    // gives "#top".
    for (auto it = token.globalMatch(m.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        const bool quoted = t.capturedStart(1) >= 0;
        const QString value = quoted ? t.captured(1) : t.captured(2);
        // A quoted "\l" is data, not a switch.
        if (!quoted && switchWord.match(value).hasMatch()) {
            // Only these switches take an argument.
            const QString name = value.mid(1);
            if (name == u"l" || name == u"o" || name == u"t")
                pendingSwitch = name;
            continue;
        }
        if (!pendingSwitch.isEmpty()) {
            if (pendingSwitch == u"l")
                place = value;
            pendingSwitch.clear();
            continue;
        }
        if (!haveAddress) {
            address = value;
            haveAddress = true;
        }
    }
    if (!place.isEmpty())
        address += u'#' + place;
    // The address is cleaned only after the place is joined, so the length cut applies to the
    // whole result.
    return cleanLinkAddress(address);
}

// Returns true when word is a destination that was set up in the current State. False tells the
// caller to treat the word as an ordinary control word.
bool RtfParser::handleDestination(QByteArrayView word, bool optional)
{
    const Kw kw = lookup(word);
    State &s = state();
    switch (kw) {
    // Entering the font table drops any half-read font entry.
    case Kw::Fonttbl:
        s.dest = Dest::FontTable;
        m_fontPending = false;
        m_fontName.clear();
        return true;
    case Kw::Colortbl:
        s.dest = Dest::ColorTable;
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return true;
    case Kw::Pict:
        s.dest = Dest::Pict;
        m_picture = Image();
        m_hexNibble = -1;
        m_pictureTooLarge = false;
        return true;
    // Only the first header and the first footer are read, and only from the body flow; later
    // ones, and any inside a note or another header, are skipped. The flow is emptied and the
    // paragraph properties are reset, so the header inherits nothing from the body.
    case Kw::Header:
    case Kw::Footer: {
        bool &seen = kw == Kw::Header ? m_headerSeen : m_footerSeen;
        if (seen || s.flow != 0) {
            s.dest = Dest::Skip;
            s.resume = Dest::Skip;
            return true;
        }
        seen = true;
        s.dest = Dest::Body;
        s.flow = kw == Kw::Header ? 1 : 2;
        s.para = ParaProps();
        Flow &f = flow();
        f = Flow();
        f.used = true;
        return true;
    }
    // These wrappers change nothing themselves; what is inside them is read in the current
    // destination.
    case Kw::Field:
    case Kw::Shppict:
    case Kw::Ud: return true;
    case Kw::Fldinst:
        s.dest = Dest::FieldInstruction;
        m_fieldInstruction.clear();
        return true;
    // \fldrslt uses the instruction collected just before it. A HYPERLINK adds a link entry, and
    // the result text carries its index until this group closes, since chr belongs to the State.
    case Kw::Fldrslt: {
        s.dest = Dest::Body;
        const QString url = linkTarget(m_fieldInstruction);
        if (!url.isEmpty()) {
            s.chr.link = m_content->links.size();
            m_content->links.append(url);
        }
        return true;
    }
    // A note that cannot start is skipped whole and counted.
    case Kw::Footnote:
        if (!startNote()) {
            s.dest = Dest::Skip;
            s.resume = Dest::Skip;
            ++m_outcome.skippedGroups;
        }
        return true;
    // Bookmarks are read only from body text; in any other destination the group is skipped.
    case Kw::Bkmkstart:
    case Kw::Bkmkend:
        if (s.dest != Dest::Body) {
            s.dest = Dest::Skip;
            s.resume = Dest::Skip;
            return true;
        }
        s.dest = Dest::Bookmark;
        // Which end of the bookmark this is, for the end of the group.
        s.resume = kw == Kw::Bkmkstart ? Dest::Body : Dest::Skip;
        m_capture.clear();
        return true;
    // \leveltext counts only inside the list table and \pntxta/\pntxtb only inside \pn; anywhere
    // else they are skipped.
    case Kw::Leveltext:
        s.dest = s.dest == Dest::ListTable ? Dest::LevelText : Dest::Skip;
        s.resume = Dest::Skip;
        m_capture.clear();
        return true;
    case Kw::Pntxta:
    case Kw::Pntxtb:
        s.dest = s.dest == Dest::OldList ? Dest::OldListText : Dest::Skip;
        s.resume = Dest::Skip;
        m_oldListSuffix = kw == Kw::Pntxta;
        m_capture.clear();
        return true;
    case Kw::Listtable: s.dest = Dest::ListTable; return true;
    case Kw::Listoverridetable: s.dest = Dest::ListOverrideTable; return true;
    // Each \pn starts from fresh old-style settings, with the format \pndec also sets.
    case Kw::Pn:
        s.dest = Dest::OldList;
        m_oldList = ParaProps();
        m_oldList.oldListFormat = 0;
        return true;
    case Kw::Object:
    case Kw::Shp:
    case Kw::Upr:
        s.resume = s.dest;
        s.dest = Dest::Skip;
        return true;
    // Alternative pictures, first-page and left-page headers and footers, and the SkipDest list
    // are dropped. Their resume is Skip, so no \result can bring them back.
    case Kw::Nonshppict:
    case Kw::HeaderOther:
    case Kw::FooterOther:
    case Kw::SkipDest:
        s.dest = Dest::Skip;
        s.resume = Dest::Skip;
        ++m_outcome.skippedGroups;
        return true;
    default: Q_UNUSED(optional); return false;
    }
}

void RtfParser::handleWord(QByteArrayView word, bool hasParam, int param)
{
    State &s = state();
    const Kw kw = lookup(word);
    // \bin is handled before any destination, because its bytes must be taken from the tokenizer
    // and never parsed as RTF. Only inside \pict are they kept, up to kMaxPictureBytes; past that
    // the picture is marked too large and finishPicture drops it.
    if (kw == Kw::Bin) {
        const QByteArrayView data = m_tokenizer->takeBytes(hasParam ? param : 0);
        if (s.dest == Dest::Pict && !m_pictureTooLarge) {
            if (m_picture.data.size() + data.size() > kMaxPictureBytes)
                m_pictureTooLarge = true;
            else
                m_picture.data.append(data);
        }
        return;
    }
    switch (s.dest) {
    case Dest::Skip:
        if (kw == Kw::Result || kw == Kw::Ud)
            s.dest = s.resume;
        return;
    case Dest::FontTable:
        // \fN opens a new font entry; the previous entry is stored first in case it had no ';'.
        if (kw == Kw::F) {
            commitFont();
            m_fontNumber = param;
            m_fontCodePage = 0;
            m_fontName.clear();
            m_fontPending = true;
        } else if (kw == Kw::Fcharset) {
            // ANSI and default charsets follow the document's code page.
            m_fontCodePage = (param == 0 || param == 1 || param == 2) ? 0 : CodePage::fromCharset(param);
        } else if (kw == Kw::Cpg) {
            // An unsupported \cpg leaves whatever \fcharset set.
            if (CodePage::isSupported(param))
                m_fontCodePage = param;
        } else if (kw == Kw::U && hasParam) {
            const int v = param < 0 ? param + 65536 : param;
            if (m_fontPending && m_fontName.size() < 256 && v > 0 && v <= 0xFFFF
                && !QChar::isSurrogate(char32_t(v)))
                m_fontName.append(QChar(v));
            // The next s.uc characters or bytes are the ASCII fallback for this character and are
            // skipped.
            m_ucSkip = s.uc;
        } else {
            // Other words in the font table are only checked as destinations; formatting words
            // have no effect here.
            handleDestination(word, false);
        }
        return;
    case Dest::ColorTable:
        // Each component is clamped to 0..255. An entry where no component came, such as the empty
        // one before the first ';', becomes an invalid QColor, which RtfContent treats as auto.
        if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) {
            const int v = clampValue(param, 0, 255);
            (kw == Kw::Red ? m_red : kw == Kw::Green ? m_green : m_blue) = v;
            m_colorSet = true;
        }
        return;
    case Dest::Pict:
        switch (kw) {
        // Picture sizes and scales are clamped, so an absurd value cannot blow up later size
        // arithmetic.
        case Kw::Picw: m_picture.pixelWidth = clampValue(param, 0, 100000); break;
        case Kw::Pich: m_picture.pixelHeight = clampValue(param, 0, 100000); break;
        case Kw::Picwgoal: m_picture.goalWidth = positiveTwips(param); break;
        case Kw::Pichgoal: m_picture.goalHeight = positiveTwips(param); break;
        case Kw::Picscalex: m_picture.scaleX = clampValue(param, 1, 1000); break;
        case Kw::Picscaley: m_picture.scaleY = clampValue(param, 1, 1000); break;
        case Kw::Pngblip: m_picture.kind = ImageKind::Png; break;
        case Kw::Jpegblip: m_picture.kind = ImageKind::Jpeg; break;
        case Kw::Emfblip: m_picture.kind = ImageKind::Emf; break;
        case Kw::Wmetafile: m_picture.kind = ImageKind::Wmf; break;
        case Kw::Dibitmap: m_picture.kind = ImageKind::Bitmap; break;
        default: handleDestination(word, false); break;
        }
        return;
    case Dest::ListTable:
        // \list opens a new definition, and later words apply to the last list and its last level.
        // At most 9 levels are kept, so the words of a tenth \listlevel change the ninth.
        if (kw == Kw::List) {
            m_lists.append(ListDef());
        } else if (kw == Kw::Listlevel) {
            if (!m_lists.isEmpty() && m_lists.last().levels.size() < 9)
                m_lists.last().levels.append(ListLevel());
        } else if (kw == Kw::Levelnfc || kw == Kw::Levelstartat || kw == Kw::Leveljc) {
            if (!m_lists.isEmpty() && !m_lists.last().levels.isEmpty()) {
                ListLevel &level = m_lists.last().levels.last();
                if (kw == Kw::Levelnfc)
                    level.format = param;
                else if (kw == Kw::Levelstartat)
                    level.start = clampValue(param, 0, 32767);
                else
                    level.align = quint8(clampValue(param, 0, 2));
            }
        } else if (kw == Kw::Listid) {
            if (!m_lists.isEmpty())
                m_lists.last().id = param;
        } else {
            handleDestination(word, false);
        }
        return;
    case Dest::ListOverrideTable:
        // \listoverride starts a fresh override, and \ls stores a copy under its number. So \ls
        // has to come after the override's \listid and level words. New numbers stop at 4096
        // entries, but an existing number can still be replaced.
        switch (kw) {
        case Kw::Listoverride: m_override = Override(); break;
        case Kw::Listid: m_override.listId = param; break;
        // Each \lfolevel adds a restart slot of -1. A later \listoverridestartat marks it, so that
        // the next \levelstartat sets that slot.
        case Kw::Lfolevel:
            if (m_override.restart.size() < 9)
                m_override.restart.append(-1);
            m_overrideStartAt = false;
            break;
        case Kw::Listoverridestartat: m_overrideStartAt = true; break;
        case Kw::Levelstartat:
            // The override numbers its paragraphs on its own, from this number.
            if (m_overrideStartAt && !m_override.restart.isEmpty())
                m_override.restart.last() = clampValue(param, 0, 32767);
            break;
        case Kw::Ls:
            if (m_overrides.size() < 4096 || m_overrides.contains(param))
                m_overrides.insert(param, m_override);
            break;
        default: handleDestination(word, false); break;
        }
        return;
    case Dest::OldList:
        switch (kw) {
        // Each numbering word sets the format code. \pnlvlN stores level N - 1 clamped to 0..8, so
        // \pnlvl3 gives 2.
        case Kw::Pnlvlblt: m_oldList.oldListFormat = 23; break;
        case Kw::Pnlvlbody: m_oldList.oldListLevel = 0; break;
        case Kw::Pnlvlcont: m_oldList.oldListFormat = -1; break;
        case Kw::Pnlvl: m_oldList.oldListLevel = clampValue(param - 1, 0, 8); break;
        case Kw::Pnstart: m_oldList.oldListStart = clampValue(param, 0, 32767); break;
        case Kw::Pndec: m_oldList.oldListFormat = 0; break;
        case Kw::Pnucrm: m_oldList.oldListFormat = 1; break;
        case Kw::Pnlcrm: m_oldList.oldListFormat = 2; break;
        case Kw::Pnucltr: m_oldList.oldListFormat = 3; break;
        case Kw::Pnlcltr: m_oldList.oldListFormat = 4; break;
        default: handleDestination(word, false); break;
        }
        return;
    case Dest::OldListText:
    case Dest::LevelText:
    case Dest::Bookmark:
        if (kw == Kw::U && hasParam) {
            const int v = param < 0 ? param + 65536 : param;
            if (v > 0 && v <= 0xFFFF && !QChar::isSurrogate(char32_t(v)) && m_capture.size() < 1024)
                m_capture.append(QChar(v));
            m_ucSkip = s.uc;
        } else {
            m_ucSkip = 0;
        }
        return;
    case Dest::FieldInstruction:
        if (kw == Kw::U && hasParam) {
            const int v = param < 0 ? param + 65536 : param;
            if (v > 0 && v <= 0xFFFF && !QChar::isSurrogate(char32_t(v)))
                appendInstruction(QChar(v));
            m_ucSkip = s.uc;
        } else if (!hasParam && word.size() == 1 && QByteArrayView("lothmn").contains(word[0])) {
            // Switches of HYPERLINK written unescaped, as some word processors do.
            appendInstruction(u'\\');
            // Written as "\l " so that linkTarget sees the switch as an unquoted token. For
            // example, an instruction read as the control word \l followed by "top" becomes ... \l
            // "top".
            appendInstruction(QChar(word[0]));
            appendInstruction(u' ');
        } else if (!handleDestination(word, false)) {
            // A word that is neither a switch nor a destination drops any pending fallback skip.
            m_ucSkip = 0;
        }
        return;
    case Dest::Body:
        // In body text a word first gets a chance to open a destination, and only then counts as
        // formatting or text.
        if (!handleDestination(word, false))
            handleBodyWord(word, hasParam, param);
        return;
    }
}

void RtfParser::handleBodyWord(QByteArrayView word, bool hasParam, int param)
{
    State &s = state();
    const Kw kw = lookup(word);
    // A flag word with no parameter, or a nonzero one, switches the flag on; \b0 switches it off.
    const bool on = !hasParam || param != 0;

    // Characters that stand for text; inside a \uN fallback they are the fallback.
    char16_t ch = 0;
    switch (kw) {
    case Kw::Tab: ch = u'\t'; break;
    case Kw::Line: ch = 0x2028; break;
    case Kw::Emdash: ch = 0x2014; break;
    case Kw::Endash: ch = 0x2013; break;
    case Kw::Lquote: ch = 0x2018; break;
    case Kw::Rquote: ch = 0x2019; break;
    case Kw::Ldblquote: ch = 0x201C; break;
    case Kw::Rdblquote: ch = 0x201D; break;
    case Kw::Bullet: ch = 0x2022; break;
    case Kw::Emspace: ch = 0x2003; break;
    case Kw::Enspace: ch = 0x2002; break;
    case Kw::Qmspace: ch = 0x2005; break;
    case Kw::Zwj: ch = 0x200D; break;
    case Kw::Zwnj: ch = 0x200C; break;
    case Kw::Ltrmark: ch = 0x200E; break;
    case Kw::Rtlmark: ch = 0x200F; break;
    default: break;
    }
    if (ch != 0) {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        appendChar(ch);
        return;
    }
    if (kw != Kw::U)
        m_ucSkip = 0;

    Flow &f = flow();
    ParaProps &p = s.para;
    CharProps &c = s.chr;
    PageSetup &page = m_content->page;
    switch (kw) {
    case Kw::U:
        if (hasParam)
            appendUnicode(param);
        break;
    case Kw::Uc: s.uc = clampValue(param, 0, 10); break;
    case Kw::Par: endParagraph(false); break;
    // \page ends the current paragraph only if it has content, then flags the next paragraph,
    // which endParagraph marks to start a new page.
    case Kw::Page:
        if (f.current.hasContent())
            endParagraph(false);
        f.pageBreakPending = true;
        break;
    // After the first \sect, later section page settings are ignored.
    case Kw::Sect:
        endParagraph(false);
        m_sectionSeen = true;
        break;
    // \cell always ends a paragraph as a table cell, even when \intbl is missing.
    case Kw::Cell: endParagraph(true); break;
    case Kw::Nestcell:
    case Kw::Nestrow:
        // Nested tables are flattened into the enclosing cell, one paragraph per nested cell.
        p.inTable = true;
        endParagraph(false);
        break;
    case Kw::Row: endRow(); break;
    // Resetting the font changes the code page, so it is recomputed.
    case Kw::Plain:
        resetCharProps(c);
        s.codePage = currentCodePage();
        break;
    case Kw::B: c.bold = on; break;
    case Kw::I: c.italic = on; break;
    case Kw::Ul: c.underline = on ? 1 : 0; break;
    case Kw::Ulnone: c.underline = 0; break;
    case Kw::Uld: c.underline = on ? 3 : 0; break;
    case Kw::Uldb: c.underline = on ? 2 : 0; break;
    case Kw::Uldash: c.underline = on ? 4 : 0; break;
    case Kw::Ulwave: c.underline = on ? 5 : 0; break;
    case Kw::Ulw: c.underline = on ? 6 : 0; break;
    case Kw::Strike: c.strike = on; break;
    // \fs0, or \fs with no value, restores 24 half-points (12 pt). Other sizes are clamped to
    // 2..3276 half-points, that is 1 to 1638 pt.
    case Kw::Fs: c.halfPoints = (hasParam && param > 0) ? clampValue(param, 2, 3276) : 24; break;
    // The code page follows the font, so later bytes decode in the new font's code page.
    case Kw::F:
        c.font = clampValue(param, 0, 1 << 20);
        s.codePage = currentCodePage();
        break;
    case Kw::Cf: c.color = clampValue(param, -1, 1 << 16); break;
    case Kw::Highlight: c.highlight = clampValue(param, -1, 1 << 16); break;
    case Kw::Cb: c.background = clampValue(param, -1, 1 << 16); break;
    case Kw::Super: c.vertical = 1; break;
    case Kw::Sub: c.vertical = 2; break;
    case Kw::Nosupersub: c.vertical = 0; break;
    case Kw::V: c.hidden = on; break;
    case Kw::Caps: c.caps = on; break;
    case Kw::Scaps: c.smallCaps = on; break;
    case Kw::Chftn: noteMark(); break;
    // \pard also clears table membership and list settings. Text already in the paragraph ends up
    // with the properties in force when it ends, because endParagraph reads state().para only
    // then.
    case Kw::Pard: {
        p = ParaProps();
        break;
    }
    case Kw::Ql: p.align = 0; break;
    case Kw::Qc: p.align = 1; break;
    case Kw::Qr: p.align = 2; break;
    case Kw::Qj: p.align = 3; break;
    case Kw::Li: p.leftIndent = twips(param); break;
    case Kw::Ri: p.rightIndent = twips(param); break;
    case Kw::Fi: p.firstIndent = twips(param); break;
    case Kw::Sb: p.spaceBefore = positiveTwips(param); break;
    case Kw::Sa: p.spaceAfter = positiveTwips(param); break;
    case Kw::Sl: p.lineSpacing = twips(param); break;
    case Kw::Slmult: p.lineMultiple = on; break;
    // The tab kind applies only to the next \tx: 1 centre, 2 right, 3 decimal, as in TabStop.
    case Kw::Tqr:
    case Kw::Tqc:
    case Kw::Tqdec: m_pendingTabKind = kw == Kw::Tqc ? 1 : kw == Kw::Tqr ? 2 : 3; break;
    // At most 64 stops are kept; the pending kind is cleared even when a stop is dropped.
    case Kw::Tx:
        if (p.tabs.size() < 64)
            p.tabs.append(TabStop{positiveTwips(param), m_pendingTabKind});
        m_pendingTabKind = 0;
        break;
    case Kw::Intbl: p.inTable = true; break;
    // \itap0 takes a paragraph out of a table; any positive depth puts it in.
    case Kw::Itap: p.inTable = param > 0; break;
    case Kw::Pagebb: p.pageBreakBefore = on; break;
    case Kw::Ls: p.listOverride = param; break;
    case Kw::Ilvl: p.listLevel = clampValue(param, 0, 8); break;
    // \trowd starts a new row definition in the current flow and stops border words from still
    // changing the old row.
    case Kw::Trowd:
        f.rowDef = RowDef();
        f.cellDef = CellDef();
        m_borderTarget = BorderTarget::None;
        break;
    // \cellx closes the cell definition built so far, so a cell's borders, shading and merge words
    // come before its \cellx. Past kMaxCells the definition is dropped but still reset.
    case Kw::Cellx:
        f.cellDef.right = twips(param);
        if (f.rowDef.cells.size() < kMaxCells)
            f.rowDef.cells.append(f.cellDef);
        f.cellDef = CellDef();
        m_borderTarget = BorderTarget::None;
        break;
    case Kw::Trgaph: f.rowDef.gap = positiveTwips(param); break;
    case Kw::Trleft: f.rowDef.left = twips(param); break;
    case Kw::Trql: f.rowDef.align = 0; break;
    case Kw::Trqc: f.rowDef.align = 1; break;
    case Kw::Trqr: f.rowDef.align = 2; break;
    case Kw::Trhdr: f.rowDef.header = on; break;
    case Kw::Clbrdrt: m_borderTarget = BorderTarget::CellTop; break;
    case Kw::Clbrdrl: m_borderTarget = BorderTarget::CellLeft; break;
    case Kw::Clbrdrb: m_borderTarget = BorderTarget::CellBottom; break;
    case Kw::Clbrdrr: m_borderTarget = BorderTarget::CellRight; break;
    case Kw::Trbrdrt: m_borderTarget = BorderTarget::RowTop; break;
    case Kw::Trbrdrl: m_borderTarget = BorderTarget::RowLeft; break;
    case Kw::Trbrdrb: m_borderTarget = BorderTarget::RowBottom; break;
    case Kw::Trbrdrr: m_borderTarget = BorderTarget::RowRight; break;
    case Kw::Trbrdrh: m_borderTarget = BorderTarget::RowHorizontal; break;
    case Kw::Trbrdrv: m_borderTarget = BorderTarget::RowVertical; break;
    // Paragraph borders are not kept: with no target, the \brdr words that follow are discarded.
    case Kw::ParaBorder: m_borderTarget = BorderTarget::None; break;
    // A style given no width gets 15 twips, and \brdrnone clears the width. Example:
    // \clbrdrt\brdrs gives top style 1 width 15, and a later \brdrw20 makes it 20; a \brdrw before
    // any style is ignored.
    case Kw::Brdrs:
    case Kw::Brdrdb:
    case Kw::Brdrdot:
    case Kw::Brdrdash:
    case Kw::Brdrnone:
        if (Border *b = borderTarget()) {
            b->style = kw == Kw::Brdrs      ? 1
                       : kw == Kw::Brdrdb   ? 2
                       : kw == Kw::Brdrdot  ? 3
                       : kw == Kw::Brdrdash ? 4
                                            : 0;
            if (b->style != 0 && b->width == 0)
                b->width = 15;
            if (b->style == 0)
                b->width = 0;
        }
        break;
    case Kw::Brdrw:
        if (Border *b = borderTarget()) {
            if (b->style != 0)
                b->width = clampValue(param, 0, 255);
        }
        break;
    case Kw::Brdrcf:
        if (Border *b = borderTarget())
            b->color = clampValue(param, -1, 1 << 16);
        break;
    case Kw::Clcbpat: f.cellDef.background = clampValue(param, -1, 1 << 16); break;
    case Kw::Clvmgf: f.cellDef.verticalMerge = 1; break;
    case Kw::Clvmrg: f.cellDef.verticalMerge = 2; break;
    case Kw::Clmgf: f.cellDef.horizontalMerge = 1; break;
    case Kw::Clmrg: f.cellDef.horizontalMerge = 2; break;
    case Kw::Clvertalt: f.cellDef.verticalAlign = 0; break;
    case Kw::Clvertalc: f.cellDef.verticalAlign = 1; break;
    case Kw::Clvertalb: f.cellDef.verticalAlign = 2; break;
    case Kw::Clpadl: f.cellDef.padLeft = positiveTwips(param); break;
    case Kw::Clpadt: f.cellDef.padTop = positiveTwips(param); break;
    case Kw::Clpadr: f.cellDef.padRight = positiveTwips(param); break;
    case Kw::Clpadb: f.cellDef.padBottom = positiveTwips(param); break;
    case Kw::Paperw: page.paperWidth = positiveTwips(param); break;
    case Kw::Paperh: page.paperHeight = positiveTwips(param); break;
    case Kw::Margl: page.marginLeft = positiveTwips(param); break;
    case Kw::Margr: page.marginRight = positiveTwips(param); break;
    case Kw::Margt: page.marginTop = positiveTwips(param); break;
    case Kw::Margb: page.marginBottom = positiveTwips(param); break;
    case Kw::Landscape: page.landscape = true; break;
    // \headery and \footery count as section settings here, so they too stop taking effect after
    // the first \sect.
    case Kw::Pgwsxn:
    case Kw::Pghsxn:
    case Kw::Marglsxn:
    case Kw::Margrsxn:
    case Kw::Margtsxn:
    case Kw::Margbsxn:
    case Kw::Headery:
    case Kw::Footery:
    case Kw::Lndscpsxn:
        // Only the first section's page is kept: the document has one page setup.
        if (m_sectionSeen)
            break;
        switch (kw) {
        case Kw::Pgwsxn: page.paperWidth = positiveTwips(param); break;
        case Kw::Pghsxn: page.paperHeight = positiveTwips(param); break;
        case Kw::Marglsxn: page.marginLeft = positiveTwips(param); break;
        case Kw::Margrsxn: page.marginRight = positiveTwips(param); break;
        case Kw::Margtsxn: page.marginTop = positiveTwips(param); break;
        case Kw::Margbsxn: page.marginBottom = positiveTwips(param); break;
        case Kw::Headery: page.headerDistance = positiveTwips(param); break;
        case Kw::Footery: page.footerDistance = positiveTwips(param); break;
        default: page.landscape = true; break;
        }
        break;
    // A zero or negative \deftab keeps the previous default tab width.
    case Kw::Deftab:
        if (param > 0)
            m_content->defaultTab = positiveTwips(param);
        break;
    // Changing the document's code page changes what the current font decodes with, so it is
    // recomputed at once.
    case Kw::Ansi:
        m_documentCodePage = 1252;
        s.codePage = currentCodePage();
        break;
    case Kw::Mac:
        m_documentCodePage = 10000;
        s.codePage = currentCodePage();
        break;
    case Kw::Pc:
        m_documentCodePage = 437;
        s.codePage = currentCodePage();
        break;
    case Kw::Pca:
        m_documentCodePage = 850;
        s.codePage = currentCodePage();
        break;
    case Kw::Ansicpg:
        // An unsupported \ansicpg value falls back to 1252.
        m_documentCodePage = CodePage::isSupported(param) ? param : 1252;
        s.codePage = currentCodePage();
        break;
    case Kw::Deff: m_content->defaultFont = clampValue(param, 0, 1 << 20); break;
    default: break;
    }
}

// Chooses the border that \brdr words change, going by the last \clbrdrX or \trbrdrX word. Cell
// borders go into the cell definition before \cellx copies it. Null means the style, width and
// colour words are dropped.
Border *RtfParser::borderTarget()
{
    Flow &f = flow();
    switch (m_borderTarget) {
    case BorderTarget::CellTop: return &f.cellDef.top;
    case BorderTarget::CellLeft: return &f.cellDef.left;
    case BorderTarget::CellBottom: return &f.cellDef.bottom;
    case BorderTarget::CellRight: return &f.cellDef.rightBorder;
    case BorderTarget::RowTop: return &f.rowDef.top;
    case BorderTarget::RowLeft: return &f.rowDef.left_;
    case BorderTarget::RowBottom: return &f.rowDef.bottom;
    case BorderTarget::RowRight: return &f.rowDef.right;
    case BorderTarget::RowHorizontal: return &f.rowDef.horizontal;
    case BorderTarget::RowVertical: return &f.rowDef.vertical;
    case BorderTarget::None: break;
    }
    return nullptr;
}

void RtfParser::handleSymbol(char symbol)
{
    State &s = state();
    switch (symbol) {
    // Marks the next control word as an optional destination; parse reads and clears the flag on
    // the following token.
    case '*': m_optionalDestination = true; return;
    // Escaped braces and backslashes are text in every destination. They go through handleText, so
    // font names, colour tables and captured text all see them.
    case '\\':
    case '{':
    case '}': {
        const char text[1] = {symbol};
        handleText(QByteArrayView(text, 1));
        return;
    }
    default: break;
    }
    QString *capture = captureTarget();
    // Other symbols count only in body text or in a capture buffer.
    if (s.dest != Dest::Body && !capture)
        return;
    char16_t ch = 0;
    switch (symbol) {
    // \~ gives a no-break space, \- a soft hyphen and \_ a non-breaking hyphen.
    case '~': ch = 0x00A0; break;
    case '-': ch = 0x00AD; break;
    case '_': ch = 0x2011; break;
    default: return;
    }
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    if (capture) {
        if (capture->size() < kMaxInstructionLength)
            capture->append(QChar(ch));
    } else {
        appendChar(ch);
    }
}

void RtfParser::handleText(QByteArrayView text)
{
    State &s = state();
    switch (s.dest) {
    case Dest::Body: break;
    case Dest::FontTable:
        for (char c : text) {
            if (m_ucSkip > 0) {
                --m_ucSkip;
                continue;
            }
            if (c == ';')
                commitFont();
            else if (m_fontPending && m_fontName.size() < 256)
                CodePage::appendDecoded(m_fontCodePage ? m_fontCodePage : m_documentCodePage, &c, 1,
                                        m_fontName);
        }
        return;
    // Each ';' ends one colour entry and resets the components, up to 4096 entries. The table's
    // other text is ignored.
    case Dest::ColorTable:
        for (char c : text) {
            if (c != ';')
                continue;
            if (m_content->colors.size() < 4096)
                m_content->colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
        }
        return;
    // Hex digit pairs become bytes, and any byte that is not a hex digit is skipped. m_hexNibble
    // carries a lone digit over to the next chunk, so "a" then "1" still gives 0xA1.
    case Dest::Pict:
        if (m_pictureTooLarge)
            return;
        for (char c : text) {
            const int v = hexNibble(c);
            if (v < 0)
                continue;
            if (m_hexNibble < 0) {
                m_hexNibble = v;
            } else {
                // Once the limit is reached the picture is marked too large; later text and \bin
                // data are ignored, and finishPicture drops it.
                if (m_picture.data.size() >= kMaxPictureBytes) {
                    m_pictureTooLarge = true;
                    return;
                }
                m_picture.data.append(static_cast<char>(m_hexNibble * 16 + v));
                m_hexNibble = -1;
            }
        }
        return;
    case Dest::FieldInstruction:
    case Dest::OldListText:
    case Dest::LevelText:
    case Dest::Bookmark: {
        // Fallback bytes are taken off the front first. The rest is decoded whole and then cut to
        // the limit, so a chunk may briefly pass the limit before the truncate.
        QString &target = *captureTarget();
        const qsizetype limit = s.dest == Dest::FieldInstruction ? kMaxInstructionLength : 1024;
        const qsizetype skip = std::min<qsizetype>(m_ucSkip, text.size());
        m_ucSkip -= int(skip);
        if (target.size() < limit) {
            CodePage::appendDecoded(s.codePage, text.data() + skip, text.size() - skip, target);
            target.truncate(limit);
        }
        return;
    }
    default: return;
    }

    if (m_ucSkip > 0) {
        const qsizetype n = std::min<qsizetype>(m_ucSkip, text.size());
        text = text.sliced(n);
        m_ucSkip -= static_cast<int>(n);
        if (text.isEmpty())
            return;
    }
    m_scratch.clear();
    // A lead byte from a preceding \'xx is paired with the first byte of this text.
    if (m_pendingLeadByte >= 0) {
        const char pair[2] = {static_cast<char>(m_pendingLeadByte), text[0]};
        CodePage::appendDecoded(s.codePage, pair, 2, m_scratch);
        m_pendingLeadByte = -1;
        text = text.sliced(1);
    }
    // Decoding can yield control characters; those other than tab are stripped, and the scan first
    // avoids a removeIf pass on ordinary text.
    CodePage::appendDecoded(s.codePage, text.data(), text.size(), m_scratch);
    // Control characters other than tab are not text.
    bool clean = true;
    for (QChar ch : std::as_const(m_scratch)) {
        if (ch.unicode() < 0x20 && ch != u'\t') {
            clean = false;
            break;
        }
    }
    if (!clean) {
        m_scratch.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t'; });
        if (m_scratch.isEmpty())
            return;
    }
    appendText(m_scratch);
}

void RtfParser::handleByte(unsigned char byte)
{
    State &s = state();
    // A hex byte in the font table is part of the name, decoded in the font's code page when it
    // has one.
    if (s.dest == Dest::FontTable) {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        const char c = static_cast<char>(byte);
        if (m_fontPending && m_fontName.size() < 256)
            CodePage::appendDecoded(m_fontCodePage ? m_fontCodePage : m_documentCodePage, &c, 1, m_fontName);
        return;
    }
    if (QString *capture = captureTarget()) {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        const qsizetype limit = s.dest == Dest::FieldInstruction ? kMaxInstructionLength : 1024;
        if (capture->size() >= limit)
            return;
        // In \leveltext the length and the level numbers are bytes below 0x20.
        if (s.dest == Dest::LevelText && byte < 0x20) {
            capture->append(QChar(byte));
            return;
        }
        const char c = static_cast<char>(byte);
        CodePage::appendDecoded(s.codePage, &c, 1, *capture);
        return;
    }
    // Outside body text and capture buffers, hex bytes are ignored.
    if (s.dest != Dest::Body)
        return;
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const int cp = s.codePage;
    // In a multi-byte code page a lead byte waits for its trail and the pair is decoded together.
    // The trail may be another \'xx or the first byte of plain text, which handleText pairs up.
    if (CodePage::isMultiByte(cp)) {
        if (m_pendingLeadByte >= 0) {
            const char pair[2] = {static_cast<char>(m_pendingLeadByte), static_cast<char>(byte)};
            m_pendingLeadByte = -1;
            appendText(CodePage::decode(cp, QByteArrayView(pair, 2)));
            return;
        }
        if (CodePage::isLeadByte(cp, byte)) {
            m_pendingLeadByte = byte;
            return;
        }
    }
    const char c = static_cast<char>(byte);
    m_scratch.clear();
    CodePage::appendDecoded(cp, &c, 1, m_scratch);
    // A single byte that decodes to a control character other than tab is dropped.
    if (m_scratch.size() == 1 && m_scratch[0].unicode() < 0x20 && m_scratch[0] != u'\t')
        return;
    appendText(m_scratch);
}

void RtfParser::appendUnicode(int value)
{
    // The fallback count is set even when the value is then rejected, so the fallback of a dropped
    // character is skipped as well.
    m_ucSkip = state().uc;
    const int v = value < 0 ? value + 65536 : value;
    if (v <= 0 || v > 0xFFFF)
        return;
    const auto u = static_cast<char16_t>(v);
    if (QChar::isHighSurrogate(u)) {
        m_pendingHighSurrogate = u;
        return;
    }
    if (QChar::isLowSurrogate(u)) {
        if (m_pendingHighSurrogate != 0) {
            const QChar pair[2] = {QChar(m_pendingHighSurrogate), QChar(u)};
            m_pendingHighSurrogate = 0;
            appendText(QString(pair, 2));
        }
        return;
    }
    // Any other character discards a waiting high surrogate.
    m_pendingHighSurrogate = 0;
    // Characters QTextDocument uses for objects, frames and paragraph ends are not text.
    if ((v < 0x20 && v != '\t') || v == 0xFFFC || v == 0xFDD0 || v == 0xFDD1 || v == 0x2029)
        return;
    appendChar(u);
}

// Characters past kMaxInstructionLength are dropped.
void RtfParser::appendInstruction(QChar ch)
{
    if (m_fieldInstruction.size() < kMaxInstructionLength)
        m_fieldInstruction.append(ch);
}

void RtfParser::appendChar(char16_t ch)
{
    appendText(QString(QChar(ch)));
}

void RtfParser::appendText(const QString &text)
{
    appendRun(text, state().chr);
}

// Text next to text in the same format is merged into one run. Images and bookmarks are never
// extended, so they keep their own runs. Empty text adds nothing and does not mark the flow used.
void RtfParser::appendRun(const QString &text, const CharProps &props)
{
    if (text.isEmpty())
        return;
    Flow &f = flow();
    f.used = true;
    const int format = formatIndex(props);
    QList<Run> &runs = f.current.runs;
    if (!runs.isEmpty() && runs.last().image < 0 && !runs.last().isBookmark()
        && runs.last().format == format) {
        runs.last().text += text;
        return;
    }
    runs.append(Run{text, format, -1});
}

void RtfParser::noteMark()
{
    // \chftn is the number of a footnote: in the text the reference its \footnote follows, in
    // the note the note's own mark. The number is written out; the writer writes \chftn again.
    const State &s = state();
    // The mark is never hidden and never part of a link, whatever surrounds it.
    CharProps props = s.chr;
    props.hidden = false;
    props.link = -1;
    // Inside a note, the first mark is tied to the note's own index.
    if (s.flow == 3) {
        // One mark per note: two would show as one number.
        if (m_noteMarked)
            return;
        m_noteMarked = true;
        props.note = m_currentNote;
    } else if (s.flow == 0 && m_pendingNote < 0) {
        m_pendingNote = int(m_content->notes.size());
        props.note = m_pendingNote;
    } else {
        return;
    }
    // Note indexes start at 0, but the number shown starts at 1.
    appendRun(QString::number(props.note + 1), props);
}

bool RtfParser::startNote()
{
    State &s = state();
    // A note is a group of its own, never the document's outer group.
    if (s.flow != 0 || s.dest != Dest::Body || m_stack.size() < 2 || m_content->notes.size() >= 10000)
        return false;
    // A note without a reference mark before it gets one where it stands.
    if (m_pendingNote < 0)
        noteMark();
    // The note takes the reserved index, and clearing m_pendingNote lets the next mark reserve the
    // following one.
    m_currentNote = m_pendingNote;
    m_pendingNote = -1;
    m_noteMarked = false;
    m_content->notes.append(Note());
    // One note flow is reused, so notes cannot nest; startNote refuses in any flow but the body.
    m_noteFlow = Flow();
    // Only this group's State switches to the note flow, so groupEnd sees the change when the
    // note's group closes and calls finishNote.
    s.flow = 3;
    s.para = ParaProps();
    return true;
}

void RtfParser::finishNote()
{
    Flow &f = m_noteFlow;
    // The note's last paragraph needs no \\par; a \\par before the note's end adds no empty one.
    if (f.current.hasContent())
        endParagraph(false);
    finishFlow(f);
    // Tables inside a note are flattened, row by row and cell by cell, into plain paragraphs taken
    // out of the table.
    QList<Paragraph> &paragraphs = m_content->notes[m_currentNote].paragraphs;
    for (FlowItem &item : f.items) {
        if (!item.table) {
            paragraphs.append(std::move(item.paragraph));
            continue;
        }
        for (Row &row : item.table->rows) {
            for (Cell &cell : row.cells) {
                for (Paragraph &p : cell.paragraphs) {
                    p.props.inTable = false;
                    paragraphs.append(std::move(p));
                }
            }
        }
    }
    if (paragraphs.isEmpty()) {
        // An empty note still has its paragraph (and the bookmarks standing in it).
        Paragraph p = std::move(f.current);
        // The empty paragraph takes the paragraph and character properties in force at the note's
        // close.
        p.props = state().para;
        p.markFormat = formatIndex(state().chr);
        paragraphs.append(std::move(p));
    }
    // Clears the shared note flow for the next note.
    m_noteFlow = Flow();
}

void RtfParser::endParagraph(bool asCell)
{
    Flow &f = flow();
    f.used = true;
    // The paragraph takes its runs as they are, and its properties and mark format from the State
    // at this moment.
    Paragraph p = std::move(f.current);
    f.current = Paragraph();
    p.props = state().para;
    p.markFormat = formatIndex(state().chr);
    // A table paragraph goes into the current cell and drops any page break. \cell also closes the
    // cell into the row; cells past kMaxCells are dropped.
    if (asCell || p.props.inTable) {
        p.props.inTable = true;
        p.props.pageBreakBefore = false;
        f.cell.paragraphs.append(std::move(p));
        if (asCell) {
            if (f.row.cells.size() < kMaxCells)
                f.row.cells.append(std::move(f.cell));
            f.cell = Cell();
        }
        return;
    }
    // A \page seen earlier makes this the paragraph that starts the new page.
    if (f.pageBreakPending) {
        p.props.pageBreakBefore = true;
        f.pageBreakPending = false;
    }
    // A paragraph outside a table first closes any open table, so the table comes before it in
    // items.
    closeTable(f);
    f.items.append(FlowItem{std::move(p), nullptr});
}

void RtfParser::endRow()
{
    Flow &f = flow();
    // Text after the last \cell of a row still becomes a cell.
    if (f.current.hasContent() || !f.cell.paragraphs.isEmpty())
        endParagraph(true);
    // A \row with no cells, such as one right after another \row, adds nothing.
    if (f.row.cells.isEmpty())
        return;
    // The row definition is applied at \row, so \trowd and \cellx may come anywhere before it.
    f.row.def = rowDefinition(f);
    f.table.rows.append(std::move(f.row));
    f.row = Row();
}

// Example: cells ending at 2000 and 5000, with text in three cells, give a third cell 3000 wide
// that ends at 8000. With one \cellx at 3000 and \trleft 0, the next cell ends at 6000. With no
// \cellx at all, each cell is 1440 wide, starting from \trleft.
RowDef RtfParser::rowDefinition(const Flow &f) const
{
    // Cells written past the row's last \cellx still hold text: each gets the width of the cell
    // before it (an inch when the row defines none), as word processors show them.
    constexpr int kDefaultCellWidth = 1440;
    RowDef def = f.rowDef;
    while (def.cells.size() < f.row.cells.size()) {
        const qsizetype n = def.cells.size();
        const int left = n > 0 ? def.cells.at(n - 1).right : def.left;
        const int before = n > 1 ? def.cells.at(n - 2).right : def.left;
        const int width = n > 0 && left > before ? left - before : kDefaultCellWidth;
        CellDef cell;
        cell.right = std::min(left + width, kMaxTwips);
        def.cells.append(cell);
    }
    return def;
}

// Cell text left without \cell becomes a cell, then the row, then the whole table becomes one flow
// item. Everything is reset even when there is nothing to close.
void RtfParser::closeTable(Flow &f)
{
    if (!f.cell.paragraphs.isEmpty() && f.row.cells.size() < kMaxCells)
        f.row.cells.append(std::move(f.cell));
    f.cell = Cell();
    if (!f.row.cells.isEmpty()) {
        f.row.def = rowDefinition(f);
        f.table.rows.append(std::move(f.row));
    }
    f.row = Row();
    if (!f.table.rows.isEmpty())
        f.items.append(FlowItem{Paragraph(), std::make_shared<Table>(std::move(f.table))});
    f.table = Table();
}

// Finishing a flow only closes a table still open in it. Callers end the last paragraph themselves
// before calling.
void RtfParser::finishFlow(Flow &f)
{
    closeTable(f);
}

void RtfParser::finishPicture()
{
    // The picture state is reset before any early return, so the next \pict starts empty.
    Image picture = std::move(m_picture);
    m_picture = Image();
    if (m_pictureTooLarge || picture.data.isEmpty())
        return;
    const ImageKind sniffed = sniffImage(picture.data);
    if (sniffed != ImageKind::Unknown)
        picture.kind = sniffed;
    // Data of a too-large or empty picture, and pictures in hidden text or outside body text,
    // never reach content.images.
    const State &s = state();
    if (s.dest != Dest::Body || s.chr.hidden)
        return;
    Flow &f = flow();
    f.used = true;
    const int index = m_content->images.size();
    m_content->images.append(std::move(picture));
    // The picture stands in the text as one object replacement character, with its own run that is
    // never merged.
    f.current.runs.append(Run{QString(QChar(QChar::ObjectReplacementCharacter)), formatIndex(s.chr), index});
}

// Only an entry started by \fN is stored. New numbers stop at 4096 entries, but a number seen
// before may be redefined, and the last definition wins.
void RtfParser::commitFont()
{
    if (!m_fontPending)
        return;
    m_fontPending = false;
    FontDef font;
    font.codePage = m_fontCodePage;
    font.name = cleanFontName(m_fontName);
    m_fontName.clear();
    if (m_content->fonts.size() < 4096 || m_content->fonts.contains(m_fontNumber))
        m_content->fonts.insert(m_fontNumber, font);
}

} // namespace orvel::rtf::detail
