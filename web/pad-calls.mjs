// Rewrites a linked WebAssembly module in place so that no try block's body ends with an indirect
// call:
//   node pad-calls.mjs <module.wasm>
// WebKit's in-place interpreter (WebKitGTK 2.50) loses the handlers of such a try: an exception
// that the callee of a call_indirect throws, when the call is the last instruction before the
// try's catch, catch_all or delegate, goes to the enclosing handler, or out of the module, as if
// the try were not there. A function runs in that interpreter until WebKit has compiled it, so a
// press that ends in an OverflowError was reported without the draws it made, and a table of
// cases broke off at its first error. A nop after the call keeps it inside its try; nothing else
// changes. The compiler emits the shape wherever a function pointer, a virtual call or a
// std::function ends a try (Press's tool.press, a destructor's cleanup around a FieldSink write),
// so every module is rewritten after linking, and a rewritten module has no call left to pad.

import { readFileSync, writeFileSync } from "node:fs";

const [path] = process.argv.slice(2);
if (!path) {
  console.error("usage: node pad-calls.mjs <module.wasm>");
  process.exit(2);
}

const op = { callIndirect: 0x11, catch: 0x07, catchAll: 0x19, delegate: 0x18, nop: 0x01 };

function readU32(bytes, at) {
  let value = 0;
  for (let shift = 0; ; shift += 7) {
    const byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    if (byte < 0x80) return [value, at];
  }
}

// Skips a LEB128 number, signed or not.
function skipNumber(bytes, at) {
  while (bytes[at++] >= 0x80);
  return at;
}

function u32(value) {
  const out = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value > 0) byte |= 0x80;
    out.push(byte);
  } while (value > 0);
  return out;
}

// The offsets, in a function's body, just after each indirect call that a try's handler (or
// delegate) follows. The body's instructions are decoded one by one, and an instruction outside
// the set the toolchain emits stops the build instead of being misread.
function padPlaces(body) {
  let [groups, at] = readU32(body, 0);
  for (; groups > 0; --groups) at = skipNumber(body, at) + 1; // a count and a value type
  const places = [];
  let afterCall = -1;
  while (at < body.length) {
    const code = body[at++];
    if (afterCall >= 0 && (code === op.catch || code === op.catchAll || code === op.delegate)) places.push(afterCall);
    afterCall = -1;
    if (code === 0x02 || code === 0x03 || code === 0x04 || code === 0x06) {
      // block, loop, if, try: a block type, an empty or value type byte or a type's index
      at = body[at] === 0x40 || (body[at] >= 0x6f && body[at] <= 0x7f) ? at + 1 : skipNumber(body, at);
    } else if ([0x07, 0x08, 0x09, 0x0c, 0x0d, 0x10, 0x18, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0xd2].includes(code)) {
      at = skipNumber(body, at);
    } else if (code === op.callIndirect) {
      at = skipNumber(body, skipNumber(body, at));
      afterCall = at;
    } else if (code === 0x0e) {
      let [targets, next] = readU32(body, at);
      for (at = next; targets >= 0; --targets) at = skipNumber(body, at);
    } else if (code === 0x1c) {
      const [types, next] = readU32(body, at);
      at = next + types;
    } else if (code >= 0x28 && code <= 0x3e) {
      at = skipNumber(body, skipNumber(body, at)); // alignment and offset
    } else if (code === 0x3f || code === 0x40 || code === 0xd0) {
      at += 1;
    } else if (code === 0x43) {
      at += 4;
    } else if (code === 0x44) {
      at += 8;
    } else if (code === 0xfc) {
      const [sub, next] = readU32(body, at);
      at = next;
      if (sub === 8) at = skipNumber(body, at) + 1; // memory.init
      else if (sub === 10) at += 2; // memory.copy
      else if (sub === 11) at += 1; // memory.fill
      else if (sub === 12 || sub === 14) at = skipNumber(body, skipNumber(body, at));
      else if (sub === 9 || (sub >= 13 && sub <= 17)) at = skipNumber(body, at);
      else if (sub > 7) throw new Error(`${path}: instruction 0xfc ${sub} unknown here`);
    } else if (![0x00, 0x01, 0x05, 0x0b, 0x0f, 0x19, 0x1a, 0x1b, 0xd1].includes(code) && !(code >= 0x45 && code <= 0xc4)) {
      throw new Error(`${path}: instruction 0x${code.toString(16)} unknown here`);
    }
  }
  return places;
}

const bytes = readFileSync(path);
const sections = [bytes.subarray(0, 8)];
let padded = 0;
for (let at = 8; at < bytes.length; ) {
  const id = bytes[at];
  const [size, start] = readU32(bytes, at + 1);
  const end = start + size;
  if (id !== 10) {
    sections.push(bytes.subarray(at, end));
  } else {
    let [count, bodyAt] = readU32(bytes, start);
    const content = [u32(count)];
    for (; count > 0; --count) {
      const [bodySize, from] = readU32(bytes, bodyAt);
      const body = bytes.subarray(from, from + bodySize);
      const places = padPlaces(body);
      const pieces = [];
      let last = 0;
      for (const place of places) pieces.push(body.subarray(last, place), [op.nop]), (last = place);
      pieces.push(body.subarray(last));
      content.push(u32(bodySize + places.length), ...pieces);
      padded += places.length;
      bodyAt = from + bodySize;
    }
    const joined = Buffer.concat(content.map((piece) => Buffer.from(piece)));
    sections.push(Buffer.from([id, ...u32(joined.length)]), joined);
  }
  at = end;
}
if (padded > 0) writeFileSync(path, Buffer.concat(sections.map((piece) => Buffer.from(piece))));
