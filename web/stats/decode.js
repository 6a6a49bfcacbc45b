'use strict';
// Brings the data file's bytes into UTF-8 the way the program reads them: a byte-order mark decides
// (FF FE UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8); without one the bytes are
// read sequence by sequence, each valid UTF-8 sequence as UTF-8 and each other byte as Windows-1252,
// so that one stray byte in a UTF-8 file changes that byte alone. (Windows-1252 text in which two or
// three characters in a row happen to form valid UTF-8, "Ã¼" for C3 BC, reads them as UTF-8, "ü".)
// The declaration's encoding is never used.
// The reader works on UTF-8 bytes and decodes only the few texts it shows: turning a file of ten
// years into one string would take longer than reading all of it.
(function (Horalog) {
  const encoder = new TextEncoder();

  // Windows-1252 from 0x80 to 0x9F; the five bytes that the code page leaves undefined map to the
  // control characters of the same number, as the program reads them. (The decoders of node and of
  // some browsers differ here, so the page keeps its own table.)
  const WINDOWS_1252_HIGH = [
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178];

  function encodingOf(bytes) {
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf-16le';
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf-16be';
    if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return 'utf-8';
    return null;
  }

  // The length of the valid UTF-8 sequence at bytes[i] (i within the bytes) as the Encoding Standard
  // decodes it (no overlong forms, no surrogates, nothing above U+10FFFF), else 0.
  function sequenceAt(bytes, i) {
    const c = bytes[i];
    if (c < 0x80) return 1;
    let following;
    if (c >= 0xc2 && c <= 0xdf) following = 1;
    else if (c >= 0xe0 && c <= 0xef) following = 2;
    else if (c >= 0xf0 && c <= 0xf4) following = 3;
    else return 0;
    if (i + following >= bytes.length) return 0;
    const second = bytes[i + 1];
    const low = c === 0xe0 ? 0xa0 : c === 0xf0 ? 0x90 : 0x80;
    const high = c === 0xed ? 0x9f : c === 0xf4 ? 0x8f : 0xbf;
    if (second < low || second > high) return 0;
    for (let k = 2; k <= following; k++) {
      const next = bytes[i + k];
      if (next < 0x80 || next > 0xbf) return 0;
    }
    return following + 1;
  }

  // How many bytes from the start are valid UTF-8. Runs of ASCII are skipped four bytes at a time.
  function validUtf8Length(bytes) {
    const n = bytes.length;
    const words = bytes.byteOffset % 4 === 0 ? new Uint32Array(bytes.buffer, bytes.byteOffset, n >> 2) : null;
    let i = 0;
    while (i < n) {
      if (words !== null && (i & 3) === 0) {
        let w = i >> 2;
        while (w < words.length && (words[w] & 0x80808080) === 0) w++;
        i = w << 2;
        if (i >= n) break;
      }
      const length = sequenceAt(bytes, i);
      if (length === 0) return i;
      i += length;
    }
    return n;
  }

  // Whether the bytes are valid UTF-8.
  function isUtf8(bytes) {
    return validUtf8Length(bytes) === bytes.length;
  }

  // The character that Windows-1252 gives a byte from 0x80 up.
  const windows1252 = (b) => (b < 0xa0 ? WINDOWS_1252_HIGH[b - 0x80] : b);

  // Bytes without a byte-order mark whose first `valid` are valid UTF-8: each valid sequence as it
  // is, each other byte as its Windows-1252 character in UTF-8. The first pass measures, the second
  // writes, so that the result has its exact size.
  function utf8OrWindows1252(bytes, valid) {
    let size = valid;
    for (let i = valid; i < bytes.length;) {
      const length = sequenceAt(bytes, i);
      if (length > 0) {
        size += length;
        i += length;
      } else {
        size += windows1252(bytes[i++]) < 0x800 ? 2 : 3;
      }
    }
    const out = new Uint8Array(size);
    out.set(bytes.subarray(0, valid));
    let o = valid;
    for (let i = valid; i < bytes.length;) {
      const length = sequenceAt(bytes, i);
      if (length > 0) {
        for (const end = i + length; i < end;) out[o++] = bytes[i++];
        continue;
      }
      const c = windows1252(bytes[i++]);
      if (c < 0x800) {
        out[o++] = 0xc0 | (c >> 6);
      } else {
        out[o++] = 0xe0 | (c >> 12);
        out[o++] = 0x80 | ((c >> 6) & 0x3f);
      }
      out[o++] = 0x80 | (c & 0x3f);
    }
    return out;
  }

  // The file's bytes as UTF-8 without a byte-order mark (the same array when they already are).
  function utf8Bytes(bytes) {
    const marked = encodingOf(bytes);
    if (marked === 'utf-8') return bytes.subarray(3);
    if (marked) return encoder.encode(new TextDecoder(marked).decode(bytes)); // the decoder drops the mark
    const valid = validUtf8Length(bytes);
    return valid === bytes.length ? bytes : utf8OrWindows1252(bytes, valid);
  }

  // Whether the bytes hold nothing but spaces, tabs and line breaks.
  function isBlank(bytes) {
    for (let i = 0; i < bytes.length; i++) {
      const c = bytes[i];
      if (c !== 32 && c !== 10 && c !== 13 && c !== 9) return false;
    }
    return true;
  }

  Horalog.utf8Bytes = utf8Bytes;
  Horalog.isUtf8 = isUtf8;
  Horalog.isBlank = isBlank;
})(globalThis.Horalog = globalThis.Horalog || {});
