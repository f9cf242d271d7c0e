// The pages the web edition's start-up is timed against, made from the shipped page's HTML, and
// the script that makes the first press in whichever page it runs: shared by bench/web.mjs
// (Chromium) and bench/web-startup.mjs (each engine).

// The blank page with one button, its text in the windows' faces, the addressed window alone and
// the window with its module compiled, each of which sets usableAt once it could be used.
export function startPages(shippedHtml) {
  const blank = `<!doctype html><html lang="en"><title>Blank</title><button>Go</button>
  <script>window.usableAt = performance.now();</script></html>`;
  // The blank page with a caption in each of the windows' faces (web/page/style.css), laid out: a
  // renderer's first text in a face loads and shapes it.
  const inFaces = `<!doctype html><html lang="en"><title>Blank</title>
  <button style="font: 7.5pt 'Liberation Sans', Arial, Arimo, sans-serif">Go</button>
  <b style="font: 700 9pt 'DejaVu Sans', sans-serif">Go</b>
  <script>document.body.clientWidth; window.usableAt = performance.now();</script></html>`;
  // Two more references, cut from the shipped page itself, for what no script of ours can save: the
  // addressed window alone, drawn and laid out by the page's first script (no module, no page
  // script); and the same with the module's text parsed and compiled at once, as the page must
  // before its first answer. Each is taken when its last script has run.
  const reached = `<script>window.usableAt = performance.now();</script>`;
  // The page with the one match of pattern replaced by what to makes of it (by default, nothing).
  const cut = (html, pattern, to = () => "") => {
    const found = html.match(new RegExp(pattern, "g")) ?? [];
    if (found.length !== 1) throw new Error(`bench: the shipped page has ${found.length} matches of ${pattern}`);
    return html.replace(new RegExp(pattern), to);
  };
  const earlyScript = String.raw`<script>\s*// Until the page's script has come[^]*?</script>`;
  const moduleText = String.raw`<script>\s*// The module's WebAssembly[^]*?</script>`;
  const withoutScript = cut(shippedHtml, String.raw`<script type="module">[^]*?</script>`);
  const windowAlone = cut(cut(withoutScript, moduleText), earlyScript, (early) => early + reached);
  // The text decoded as the page decodes it in Chromium (bytesOf in web/page/src/module.ts); a
  // browser without Uint8Array.fromBase64 never gets here, and the run stops at its time-out.
  const compiled = `<script>new WebAssembly.Module(Uint8Array.fromBase64(btoa(self.refereeWasm)));
  window.usableAt = performance.now();</script>`;
  const windowCompiled = cut(withoutScript, moduleText, (text) => text + compiled);
  return { blank, inFaces, windowAlone, windowCompiled };
}

// Presses Calculate in the tool's window as soon as the page lets a press be made (the window
// is there, and either the page's first script has run or the document is parsed), each of its
// text fields at 3, and takes note of when its result shows.
export function pressAtOnce(tool) {
  const tryPress = () => {
    const inputs = tool.fields.map((field) => document.getElementById(`${tool.window}-${field}`));
    const button = document.getElementById(`${tool.window}-Command1`);
    const output = document.getElementById(`${tool.window}-${tool.result}`);
    if (inputs.some((input) => !input) || !button || !output || globalThis.pressed) return;
    if (!globalThis.refereeEarlyPresses && document.readyState === "loading") return;
    globalThis.pressed = true;
    for (const input of inputs) input.value = "3";
    new MutationObserver(() => {
      if (output.textContent !== "") globalThis.usableAt ??= performance.now();
    }).observe(output, { childList: true, characterData: true, subtree: true });
    button.click();
  };
  new MutationObserver(tryPress).observe(document, { childList: true, subtree: true, attributes: true });
  document.addEventListener("DOMContentLoaded", tryPress);
}

// Run in the test build of the page: each tool's name (its address), its window, the text fields
// its press reads and its first result label, or "".
export function toolsInPage() {
  return globalThis.referee.module.windowTables().map((table) => ({
    tool: table.tool,
    window: table.name,
    fields: table.inputs.map((input) => input.field).filter((field) => field !== ""),
    result: table.controls.find((row) => row.showsResult)?.name ?? "",
  }));
}
