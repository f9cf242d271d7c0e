// Draws a window from its table of controls and menus: twips at 96 dots per inch (15 twips to
// the pixel), the same captions, fonts and colours as the desktop window. Controls are placed
// in the client area in the order of their tab index, so that Tab walks them as on the
// desktop; each keeps the stacking of its place in the table (later rows lie above).

import type { ControlRow, Font, MenuRow, WindowTable } from "./module";

export const px = (twips: number): string => `${twips / 15}px`;

const cssColour = (rgb: number): string => `#${rgb.toString(16).padStart(6, "0")}`;

// "&Attack" as "Attack" with its access key underlined; the key itself, lower case, or "".
export function captionNodes(caption: string): { nodes: Node[]; key: string } {
  const at = caption.indexOf("&");
  if (at < 0 || at + 1 >= caption.length) return { nodes: [document.createTextNode(caption)], key: "" };
  const key = document.createElement("u");
  key.textContent = caption[at + 1];
  return {
    nodes: [
      document.createTextNode(caption.slice(0, at)),
      key,
      document.createTextNode(caption.slice(at + 2)),
    ],
    key: caption[at + 1].toLowerCase(),
  };
}

export const plainCaption = (caption: string): string => caption.replace("&", "");

export interface DrawnWindow {
  section: HTMLElement;
  controls: Map<string, HTMLElement>;
  menuEntries: Map<string, HTMLElement>;
}

// Arial is drawn in a face of its letter widths where it is missing (Liberation Sans on Debian).
function styleFont(element: HTMLElement, font: Font): void {
  if (font.family === "") return;
  element.style.fontFamily =
    font.family === "sans-serif"
      ? "var(--sans-serif)"
      : font.family === "Arial"
        ? "var(--arial-alikes)"
        : `"${font.family}", var(--sans-serif)`;
  element.style.fontSize = `${font.points}pt`;
  element.style.fontWeight = font.bold ? "700" : "400";
  // Text under 16 px is drawn at 16 px where the window is reflowed.
  if ((font.points * 4) / 3 < 16) element.classList.add("small-text");
}

function makeControl(windowName: string, row: ControlRow, group: string): HTMLElement {
  let element: HTMLElement;
  switch (row.kind) {
    case "label": {
      element = document.createElement("div");
      element.textContent = row.caption;
      break;
    }
    case "frame": {
      element = document.createElement("div");
      const legend = document.createElement("span");
      legend.className = "legend";
      legend.id = `${windowName}-${row.name}-legend`;
      legend.textContent = row.caption;
      styleFont(legend, row.font);
      element.append(legend);
      break;
    }
    case "option": {
      element = document.createElement("label");
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.name = group;
      element.append(radio, document.createTextNode(row.caption));
      break;
    }
    case "text": {
      const input = document.createElement("input");
      input.type = "text";
      // The default value, which the page's HTML carries as drawn by the build.
      input.defaultValue = row.caption;
      input.spellcheck = false;
      input.autocomplete = "off";
      input.setAttribute("aria-label", row.accessibleName || row.name);
      element = input;
      break;
    }
    case "button": {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = row.caption;
      element = button;
      break;
    }
    case "picture": {
      element = document.createElement("div");
      element.tabIndex = 0;
      element.setAttribute("role", "img");
      element.setAttribute("aria-label", row.accessibleName);
      const image = document.createElement("img");
      // The table names the desktop's picture file; the page shows the PNG of the same name, at
      // its own pixel size, and the double-density PNG on dense screens.
      const base = row.picture.replace(/\.[a-z]+$/, "");
      image.src = `pictures/${base}.png`;
      image.alt = "";
      image.srcset = `pictures/${base}.png 1x, pictures/${base}@2x.png 2x`;
      // Fetched once the window shows, not with a window that stays hidden.
      image.loading = "lazy";
      element.append(image);
      break;
    }
  }
  element.classList.add("control", row.kind);
  element.id = `${windowName}-${row.name}`;
  element.dataset.name = row.name;
  if (row.kind !== "frame") styleFont(element, row.font);
  if (row.kind === "label") element.classList.add(row.align);
  if (row.foreColor >= 0) {
    element.style.color = cssColour(row.foreColor);
    element.dataset.foreColour = cssColour(row.foreColor);
    element.classList.add("fixed-colour");
  }
  if (row.backColor >= 0) {
    element.style.backgroundColor = cssColour(row.backColor);
    element.classList.add("fixed-colour");
  }
  return element;
}

function drawMenus(table: WindowTable, menuEntries: Map<string, HTMLElement>): HTMLElement {
  const holder = document.createElement("div");
  holder.className = "menus";
  // Where the window is reflowed, one button opens the menu bar as a column.
  const opener = document.createElement("button");
  opener.type = "button";
  opener.className = "menu-button";
  opener.id = `${table.name}-menus`;
  opener.textContent = "Menu";
  opener.setAttribute("aria-expanded", "false");
  opener.setAttribute("aria-controls", `${table.name}-menubar`);
  const bar = document.createElement("div");
  bar.id = `${table.name}-menubar`;
  bar.className = "menubar";
  bar.setAttribute("role", "menubar");
  bar.setAttribute("aria-label", `${table.caption} menu`);
  const menus = table.menus.filter((row) => row.parent === "");
  for (const menu of menus) {
    const entries = table.menus.filter((row: MenuRow) => row.parent === menu.name);
    const item = document.createElement("div");
    item.className = "menu";
    const title = document.createElement("button");
    title.type = "button";
    title.className = "menu-title";
    title.id = `${table.name}-${menu.name}`;
    title.dataset.name = menu.name;
    title.setAttribute("role", "menuitem");
    title.tabIndex = menu === menus[0] ? 0 : -1;
    const { nodes, key } = captionNodes(menu.caption);
    title.append(...nodes);
    title.dataset.key = key;
    item.append(title);
    menuEntries.set(menu.name, title);
    if (entries.length > 0) {
      title.setAttribute("aria-haspopup", "menu");
      title.setAttribute("aria-expanded", "false");
      const list = document.createElement("div");
      list.className = "menu-list";
      list.setAttribute("role", "menu");
      list.setAttribute("aria-label", plainCaption(menu.caption));
      list.hidden = true;
      for (const entry of entries) {
        if (entry.kind === "separator") {
          const line = document.createElement("div");
          line.className = "separator";
          line.setAttribute("role", "separator");
          line.dataset.name = entry.name;
          list.append(line);
          continue;
        }
        const button = document.createElement("button");
        button.type = "button";
        button.className = "menu-entry";
        button.id = `${table.name}-${entry.name}`;
        button.dataset.name = entry.name;
        button.tabIndex = -1;
        // An entry that sets a code bears a check mark; the others are plain entries.
        if (entry.selectsField !== "") {
          button.setAttribute("role", "menuitemcheckbox");
          button.setAttribute("aria-checked", "false");
        } else {
          button.setAttribute("role", "menuitem");
        }
        const mark = document.createElement("span");
        mark.className = "mark";
        mark.setAttribute("aria-hidden", "true");
        const caption = captionNodes(entry.caption);
        button.dataset.key = caption.key;
        button.append(mark, ...caption.nodes);
        list.append(button);
        menuEntries.set(entry.name, button);
      }
      item.append(list);
    }
    bar.append(item);
  }
  holder.append(opener, bar);
  return holder;
}

// A control's box in twips, relative to the client area.
interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

// The controls of a window as the page nests them: each control inside the frame whose box holds
// it (its container in the table, or a frame it lies over whole, as a text field may lie over
// the frame that names it), each container's controls in tab order, and a label that names a field
// right before that field. So the page reads, and Tab walks, each group and each field with its
// caption; the boxes stay where the table puts them.
function nesting(table: WindowTable): Map<string, ControlRow[]> {
  const boxes = new Map<string, Box>();
  const boxOf = (row: ControlRow): Box => {
    const known = boxes.get(row.name);
    if (known !== undefined) return known;
    const base = row.container === "" ? { left: 0, top: 0 } : boxOf(table.controls.find((c) => c.name === row.container)!);
    const box = { left: base.left + row.left, top: base.top + row.top, right: 0, bottom: 0 };
    box.right = box.left + row.width;
    box.bottom = box.top + row.height;
    boxes.set(row.name, box);
    return box;
  };
  const frames = table.controls.filter((row) => row.kind === "frame" && row.container === "");
  const parentOf = (row: ControlRow): string => {
    if (row.container !== "" || row.kind === "frame" || row.kind === "picture") return row.container;
    const box = boxOf(row);
    const around = frames.find((frame) => {
      const f = boxOf(frame);
      return f.left <= box.left && f.top <= box.top && box.right <= f.right && box.bottom <= f.bottom;
    });
    return around?.name ?? "";
  };
  const children = new Map<string, ControlRow[]>();
  const byTab = [...table.controls].sort((a, b) => a.tab - b.tab);
  for (const row of byTab) {
    const parent = parentOf(row);
    children.set(parent, [...(children.get(parent) ?? []), row]);
  }
  for (const [parent, rows] of children) {
    const named = new Set<string>();
    const labelOf = new Map<string, ControlRow>();
    for (const row of rows) {
      if (row.kind === "label" || row.accessibleName === "") continue;
      const label = rows.find((l) => l.kind === "label" && l.caption === row.accessibleName && !named.has(l.name));
      if (label === undefined) continue;
      named.add(label.name);
      labelOf.set(row.name, label);
    }
    const ordered: ControlRow[] = [];
    for (const row of rows) {
      if (named.has(row.name)) continue;
      const label = labelOf.get(row.name);
      if (label !== undefined) ordered.push(label);
      ordered.push(row);
    }
    children.set(parent, ordered);
  }
  return children;
}

// The tab index of a control that takes the focus, or Infinity.
function focusRank(row: ControlRow): number {
  return row.kind === "label" || row.kind === "frame" ? Infinity : row.tab;
}

// Draws a window, hidden. The build draws each window so into the page's HTML, and the page
// takes them from there (adoptWindow): everything the page needs of a window before the module
// is there, it finds in the drawing.
export function drawWindow(table: WindowTable): DrawnWindow {
  const section = document.createElement("section");
  section.className = "window";
  section.id = table.name;
  // The tool's name, its address in the page (#name).
  section.dataset.tool = table.tool;
  section.hidden = true;
  // The control that has the focus when the window opens: of those that take it, the one of the
  // lowest tab index.
  const firstRow = [...table.controls].sort((a, b) => focusRank(a) - focusRank(b))[0];
  if (firstRow !== undefined) section.dataset.first = firstRow.name;
  section.setAttribute("aria-labelledby", `${table.name}-caption`);
  section.style.setProperty("--window-width", px(table.width));
  const title = document.createElement("h2");
  title.className = "caption";
  title.id = `${table.name}-caption`;
  title.textContent = table.caption;
  section.append(title);

  const menuEntries = new Map<string, HTMLElement>();
  if (table.menuBar) section.append(drawMenus(table, menuEntries));

  const client = document.createElement("div");
  client.className = "client";
  styleFont(client, table.font);
  client.style.setProperty("--w", px(table.width));
  client.style.setProperty("--h", px(table.height));
  section.append(client);

  const stacking = new Map(table.controls.map((row, index) => [row.name, index + 1]));
  const rows = new Map(table.controls.map((row) => [row.name, row]));
  const children = nesting(table);
  const origin = new Map<string, { left: number; top: number }>([["", { left: 0, top: 0 }]]);
  const controls = new Map<string, HTMLElement>();
  const place = (parentName: string, parent: HTMLElement): void => {
    const ground = rows.get(parentName);
    for (const row of children.get(parentName) ?? []) {
      const element = makeControl(table.name, row, `${table.name}-options`);
      // The client-area position: in the table's container, or the window's for a control the
      // page puts into the frame it lies over.
      const container = row.container === "" ? { left: 0, top: 0 } : origin.get(row.container)!;
      const at = { left: container.left + row.left, top: container.top + row.top };
      origin.set(row.name, at);
      const base = origin.get(parentName)!;
      // A light background makes the captions drawn on it black unless the control says
      // otherwise, in the dark scheme too.
      const onLight = row.backColor >= 0 || (ground !== undefined && ground.backColor >= 0);
      if ((row.kind === "label" || row.kind === "frame") && row.foreColor < 0 && onLight)
        element.style.color = "#000000";
      element.style.setProperty("--x", px(at.left - base.left));
      element.style.setProperty("--y", px(at.top - base.top));
      element.style.setProperty("--w", px(row.width));
      element.style.setProperty("--h", px(row.height));
      element.style.zIndex = String(stacking.get(row.name));
      parent.append(element);
      controls.set(row.name, element);
      if (row.kind === "frame") place(row.name, element);
    }
  };
  place("", client);

  // Each label before its field names it; an option button's frame is their named group, and a
  // frame of other controls a named group.
  for (const [parentName, list] of children) {
    list.forEach((row, i) => {
      const next = list[i + 1];
      if (row.kind === "label" && next !== undefined && next.accessibleName === row.caption && next.kind === "text") {
        const field = controls.get(next.name)!;
        const label = controls.get(row.name)!;
        label.id = `${table.name}-${row.name}`;
        field.removeAttribute("aria-label");
        field.setAttribute("aria-labelledby", label.id);
      }
    });
    if (parentName === "") continue;
    const frame = controls.get(parentName)!;
    frame.setAttribute("role", list.some((row) => row.kind === "option") ? "radiogroup" : "group");
    frame.setAttribute("aria-labelledby", `${table.name}-${parentName}-legend`);
  }
  return { section, controls, menuEntries };
}

// A window drawn into the page's HTML, as drawWindow returned it.
export function adoptWindow(section: HTMLElement): DrawnWindow {
  const controls = new Map<string, HTMLElement>();
  for (const element of section.querySelectorAll<HTMLElement>(".client .control")) {
    controls.set(element.dataset.name!, element);
    // The caret at the end of the text, where a field whose value the script set has it.
    if (element instanceof HTMLInputElement && element.type === "text")
      element.setSelectionRange(element.value.length, element.value.length);
  }
  const menuEntries = new Map<string, HTMLElement>();
  for (const element of section.querySelectorAll<HTMLElement>(".menubar .menu-title, .menubar .menu-entry"))
    menuEntries.set(element.dataset.name!, element);
  return { section, controls, menuEntries };
}

// A caption wider than its frame (the bold "Other Equipment" in a face a little wider than the
// desktop's) is drawn a little narrower, so that it ends inside the frame as on the desktop.
export function fitLegends(window: DrawnWindow): void {
  for (const legend of window.section.querySelectorAll<HTMLElement>(".frame .legend")) {
    legend.classList.remove("narrowed");
    legend.style.removeProperty("transform");
    const frame = legend.parentElement!;
    if (frame.closest(".reflow") !== null) continue;
    const room = frame.getBoundingClientRect().right - 2 - legend.getBoundingClientRect().left;
    const width = legend.getBoundingClientRect().width;
    if (width <= room || room <= 0) continue;
    legend.classList.add("narrowed");
    legend.style.transform = `scaleX(${(room / width).toFixed(4)})`;
  }
}

// A tool's entry in the list of tools, a link to its address with its picture, its window's
// caption and its summary. The build draws the entries so into the page's HTML.
export function drawToolEntry(table: WindowTable): HTMLLIElement {
  const entry = document.createElement("li");
  const link = document.createElement("a");
  link.href = `#${table.tool}`;
  const picture = document.createElement("img");
  picture.src = table.picture;
  picture.alt = "";
  picture.width = 85;
  picture.height = 85;
  picture.loading = "lazy";
  const name = document.createElement("span");
  name.className = "name";
  name.textContent = table.caption;
  const line = document.createElement("span");
  line.className = "line";
  line.textContent = table.summary;
  link.append(picture, name, line);
  entry.append(link);
  return entry;
}

// The layout's own text colours, kept as drawn wherever they can be read: at least 4.5:1 against
// what lies behind them (WCAG AA). One that cannot (Rodazod's pure red on grey is 2.2:1) is taken
// darker in its own hue, or lighter on a dark ground, just until it can. Done as a window is shown
// and again as the colour scheme changes, when what lies behind may change.
export function keepColoursLegible(root: HTMLElement): void {
  for (const element of root.querySelectorAll<HTMLElement>("[data-fore-colour]")) {
    const drawn = rgbOf(element.dataset.foreColour!);
    let behind: number[] | undefined;
    for (let at: HTMLElement | null = element; at && !behind; at = at.parentElement) {
      const colour = getComputedStyle(at).backgroundColor.match(/[\d.]+/g)?.map(Number) ?? [];
      if (colour.length === 3 || (colour.length === 4 && colour[3] > 0)) behind = colour.slice(0, 3);
    }
    behind ??= [255, 255, 255];
    const towards = luminance(behind) > 0.18 ? 0 : 255;
    let shown = drawn;
    for (let step = 1; step <= 20 && contrast(shown, behind) < 4.5; ++step)
      shown = drawn.map((channel) => Math.round(channel + ((towards - channel) * step) / 20));
    element.style.color = `rgb(${shown.join(", ")})`;
  }
}

const rgbOf = (hex: string): number[] => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));

// Relative luminance and contrast ratio as WCAG 2 defines them.
function luminance(rgb: number[]): number {
  const [r, g, b] = rgb.map((channel) => {
    const c = channel / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
}

function contrast(a: number[], b: number[]): number {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light! + 0.05) / (dark! + 0.05);
}
