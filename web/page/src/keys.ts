// Keys as the page's handlers read them.

// Whether the event is the Tab key, with or without Shift. WebKitGTK names Shift+Tab's key
// "Unidentified" (GTK's ISO_Left_Tab), though its code is still "Tab".
export function isTab(event: KeyboardEvent): boolean {
  return event.key === "Tab" || (event.key === "Unidentified" && event.code === "Tab");
}
