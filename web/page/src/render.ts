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
      element.setAttribute("aria-hidden", "true");
      const legend = document.createElement("span");
      legend.className = "legend";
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
      input.value = row.caption;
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
    element.classList.add("fixed-colour");
  }
  if (row.backColor >= 0) {
    element.style.backgroundColor = cssColour(row.backColor);
    element.classList.add("fixed-colour");
  }
  return element;
}

function drawMenus(table: WindowTable, menuEntries: Map<string, HTMLElement>): HTMLElement {
  const bar = document.createElement("div");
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
        button.setAttribute("role", "menuitemcheckbox");
        button.setAttribute("aria-checked", "false");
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
  return bar;
}

export function drawWindow(table: WindowTable): DrawnWindow {
  const section = document.createElement("section");
  section.className = "window";
  section.id = table.name;
  section.setAttribute("aria-labelledby", `${table.name}-caption`);
  const title = document.createElement("h2");
  title.className = "caption";
  title.id = `${table.name}-caption`;
  title.textContent = table.caption;
  section.append(title);

  const menuEntries = new Map<string, HTMLElement>();
  section.append(drawMenus(table, menuEntries));

  const client = document.createElement("div");
  client.className = "client";
  styleFont(client, table.font);
  client.style.width = px(table.width);
  client.style.height = px(table.height);
  section.append(client);

  const origin = new Map<string, { left: number; top: number }>();
  for (const row of table.controls) origin.set(row.name, { left: row.left, top: row.top });
  const controls = new Map<string, HTMLElement>();
  const order = table.controls.map((row, index) => ({ row, index }));
  order.sort((a, b) => a.row.tab - b.row.tab);
  for (const { row, index } of order) {
    const element = makeControl(table.name, row, `${table.name}-options`);
    const base = row.container === "" ? { left: 0, top: 0 } : origin.get(row.container)!;
    // A light background makes the captions drawn on it black unless the control says
    // otherwise, in the dark scheme too.
    const ground = table.controls.find((other) => other.name === row.container);
    const onLight = row.backColor >= 0 || (ground !== undefined && ground.backColor >= 0);
    if ((row.kind === "label" || row.kind === "frame") && row.foreColor < 0 && onLight)
      element.style.color = "#000000";
    element.style.left = px(base.left + row.left);
    element.style.top = px(base.top + row.top);
    element.style.width = px(row.width);
    element.style.height = px(row.height);
    element.style.zIndex = String(index + 1);
    client.append(element);
    controls.set(row.name, element);
  }
  return { section, controls, menuEntries };
}
