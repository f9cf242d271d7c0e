// The seam between the C++ bindings (web/module/Bindings.cpp and CheckBindings.cpp) and the
// page's declarations of what they return (web/page/src/module.ts): every object the modules give
// has exactly the keys its interface declares, each of the declared kind. A key added, dropped or
// renamed on one side only fails here, before the page reads an undefined.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";
import { openPage, servedPage } from "./harness.mjs";

const session = servedPage();

// The interfaces of module.ts as { name: { key: type text } }. The file keeps to one property a
// line, `name: type;`, which is all this reads.
function declaredInterfaces() {
  const source = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "..", "page", "src", "module.ts"), "utf8");
  const interfaces = {};
  for (const [, name, body] of source.matchAll(/export interface (\w+) \{\n([\s\S]*?)\n\}/g)) {
    const keys = {};
    for (const [, key, optional, type] of body.matchAll(/^ {2}(\w+)(\??): ([^;]+);/gm)) keys[key] = optional + type.trim();
    interfaces[name] = keys;
  }
  return interfaces;
}

// Checks one value against a declared type text; recurses into the declared interfaces.
function check(value, type, interfaces, where) {
  const nullable = type.match(/^(.+) \| null$/);
  const list = type.match(/^(\w+|\[.*\])\[\]$/);
  const tuple = type.match(/^\[(.*)\]$/);
  if (nullable) {
    if (value !== null) check(value, nullable[1], interfaces, where);
  } else if (list) {
    assert.ok(Array.isArray(value), `${where} is an array`);
    value.forEach((item, i) => check(item, list[1], interfaces, `${where}[${i}]`));
  } else if (tuple) {
    const types = tuple[1].split(", ");
    assert.ok(Array.isArray(value) && value.length === types.length, `${where} is a tuple ${type}`);
    value.forEach((item, i) => check(item, types[i], interfaces, `${where}[${i}]`));
  } else if (type in interfaces) {
    assert.equal(typeof value, "object", `${where} is an object`);
    const declared = Object.entries(interfaces[type]);
    assert.deepEqual(
      Object.keys(value).sort(),
      declared.filter(([key, keyType]) => !keyType.startsWith("?") || key in value).map(([key]) => key).sort(),
      `${where}: keys of ${type}`,
    );
    for (const [key, keyType] of declared)
      if (key in value) check(value[key], keyType.replace(/^\?/, ""), interfaces, `${where}.${key}`);
  } else if (type.startsWith('"')) {
    const allowed = type.split("|").map((literal) => JSON.parse(literal.trim()));
    assert.ok(allowed.includes(value), `${where}: ${JSON.stringify(value)} is one of ${type}`);
  } else if (type === "Record<string, number>") {
    assert.equal(typeof value, "object", `${where} is an object`);
    for (const [key, entry] of Object.entries(value)) assert.equal(typeof entry, "number", `${where}.${key}`);
  } else {
    assert.ok(["string", "number", "boolean"].includes(type), `${where}: no check for type ${type}`);
    assert.equal(typeof value, type, `${where} is a ${type}`);
  }
}

test("the module returns what module.ts declares", async () => {
  const interfaces = declaredInterfaces();
  assert.ok(["WindowTable", "ToolInputRow", "ControlRow", "MenuRow", "Font", "PressRecord", "Messages"].every((name) => name in interfaces));
  const page = await openPage(session.browser.context, session.server.url);
  const returned = await page.evaluate(async () => {
    const { module, programs, checkModule } = globalThis.referee;
    const check = await checkModule();
    const tables = module.windowTables();
    const tool = (name) => tables.findIndex((table) => table.name === name);
    return {
      tables,
      messages: module.messages(),
      // A result, an input turned down and an error: every key both null and not.
      records: [
        module.press(programs.frmNuclear.random, tool("frmNuclear"), ["1", "100", 0]),
        module.press(programs.frmNuclear.random, tool("frmNuclear"), ["1", "", 0]),
        module.press(programs.frmMissiles.random, tool("frmMissiles"), ["32768", 0, 0, 0]),
      ],
      keys: [check.readKey("00".repeat(32)), check.readKey("0")],
      // A line that is not a session roll is enough for both shapes.
      sessionMessages: check.sessionMessages(new TextEncoder().encode('{"session": null}\n')),
      report: check.checkSession(new TextEncoder().encode("not json\n"), "00".repeat(32), [], "", null, [], "00".repeat(32), [], null),
      // A line of words, whose chain the summary asks for, then the report with it.
      wordsToChain: check.checkSession(new TextEncoder().encode(`{"format":2,"words":"a","session":{"commitment":"${"00".repeat(32)}","number":1,"words":1}}\n`), "00".repeat(32), [], "", null, [], "00".repeat(32), [], null),
      finished: check.finishSession(["00".repeat(32)]),
      commitmentMessage: check.commitmentMessage("00".repeat(32)),
      lineMessage: check.lineMessage('{"format":3}'),
      // The roll log's: a press made again from its draws, a session's press, the players' words
      // and words refused.
      logEntry: check.logEntry(tool("frmNuclear"), ["1", "100", 0], [[true, 1056964608]], 7),
      sessionPress: check.sessionPress(tool("frmMissiles"), ["3", 2, 0, 0], "18446744073709551615", "00".repeat(32), 2, 1, "00".repeat(32), "", 8),
      rollMessage: check.rollMessage("00".repeat(32), 2, ""),
      words: [check.wordsLine("00".repeat(32), 1, 1, "the dragon sleeps", 9), check.wordsLine("00".repeat(32), 1, 1, " ", 9)],
    };
  });
  check(returned.tables, "WindowTable[]", interfaces, "windowTables()");
  check(returned.messages, "Messages", interfaces, "messages()");
  check(returned.records, "PressRecord[]", interfaces, "press()");
  assert.deepEqual(
    returned.records.map((record) => Object.keys(record).filter((key) => record[key] !== null && record[key].length > 0)),
    [["fields", "announcement", "draws"], ["message", "draws"], ["error"]],
  );
  check(returned.sessionMessages, "SessionMessage[]", interfaces, "sessionMessages()");
  check(returned.keys, "KeyText[]", interfaces, "readKey()");
  check(returned.report, "SessionReport", interfaces, "checkSession()");
  check(returned.wordsToChain, "WordsToChain", interfaces, "checkSession() asking for a chain");
  check(returned.finished, "SessionReport", interfaces, "finishSession()");
  check(returned.commitmentMessage, "string", interfaces, "commitmentMessage()");
  check(returned.lineMessage, "string", interfaces, "lineMessage()");
  check(returned.logEntry, "LogEntry", interfaces, "logEntry()");
  check(returned.sessionPress, "SessionPress", interfaces, "sessionPress()");
  check(returned.rollMessage, "string", interfaces, "rollMessage()");
  check(returned.words, "WordsEntry[]", interfaces, "wordsLine()");
  assert.deepEqual(returned.words.map((entry) => Object.keys(entry).sort()), [["chat", "line"], ["problem"]]);
  assert.deepEqual(page.errors, []);
});
