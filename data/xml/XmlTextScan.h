#pragma once

#include <cstddef>

class XmlLineIndex;

// A scan of an XML text before the parser reads it: where its lines start (the parser writes into the
// text, so positions are looked up in this index afterwards), room for its elements, and whether it
// nests deeper than the parser's recursion may go. The first pass indexes the lines and counts the '>'
// that could end a start tag staying open (not after a '/', not ending an end tag after plain text) and
// those after a '/' (which may end an empty element's tag); only when there are as many of the first as
// the limit is the markup read for the nesting. That pass compares 32 bytes at once where the processor
// can. The markup is read the way the parser does (comments, character data, processing instructions, the document type and quoted attribute
// values hide their angle brackets; quotes inside element and attribute names are name characters), so
// that on every text the parser accepts up to some point the scan has counted the same elements and
// levels up to that point. A malformed text may be counted deeper than it is, never shallower than what
// the parser reads of it.
//
//   XmlLineIndex lines;
//   const XmlTextScan scan = ScanXmlText(text, length, XML_MAXIMUM_NESTING_DEPTH, lines);
//   if (scan.tooDeep != nullptr) ... // the element that opens one level too many

// Elements nest at most this deep in any XML text the engine reads.
constexpr std::size_t XML_MAXIMUM_NESTING_DEPTH = 256;

struct XmlTextScan
{
    // The start ('<') of the first element that lies deeper than the limit, or null.
    const char* tooDeep = nullptr;
    // Room for the elements: on a text the parser accepts, never fewer than the elements it makes (the
    // exact number when the markup had to be read for the nesting).
    std::size_t elementCount = 0;
    // No element lies deeper than this: the bound the first pass found, whether or not the markup was read.
    std::size_t depthBound = 0;
    // The text's length: it ends at its first NUL.
    std::size_t length = 0;
};

// The widest compares the scan may use; it uses at most those the processor has.
enum class XmlScanInstructions
{
    Sse2,
    Avx2,
    Avx512,
    Widest,
};

// Scans the text up to its first NUL, reading at most length bytes (the text may end there without one);
// lines receives the text's line feeds.
XmlTextScan ScanXmlText(const char* text, std::size_t length, std::size_t maximumDepth, XmlLineIndex& lines,
                        XmlScanInstructions instructions = XmlScanInstructions::Widest);

// The same scan of a text that is copied to copy on the way (length bytes, then a NUL: copy holds
// length + 1 bytes); the positions reported lie in the copy. Saves reading a text twice that is copied
// before it is parsed.
XmlTextScan ScanXmlTextCopy(const char* text, char* copy, std::size_t length, std::size_t maximumDepth,
                            XmlLineIndex& lines, XmlScanInstructions instructions = XmlScanInstructions::Widest);
