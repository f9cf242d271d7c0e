// The service worker: keeps the files of the page in a cache named after the build, so that the
// page opens and works offline at the table. Its install fetches what the page shows at once
// (PAGE_FILES: no double-density pictures, no icons but the page's own); any other file of the
// page is kept as the page first fetches it. The build fills in the file list and version.

/// <reference lib="webworker" />
declare const self: ServiceWorkerGlobalScope;
declare const PAGE_FILES: string[];
declare const PAGE_VERSION: string;

const cacheName = `referee-${PAGE_VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // Checked with the server, so that no file of an older build is taken from the browser's
      // cache: a file the page has just fetched comes back as "not modified", without its bytes.
      .then((cache) => cache.addAll(PAGE_FILES.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(cacheName).then(async (cache) => {
      // The page is kept as "./"; opened as index.html, it is the same page.
      const cached =
        (await cache.match(event.request, { ignoreSearch: true })) ??
        (new URL(event.request.url).pathname.endsWith("/index.html") ? await cache.match("./") : undefined);
      if (cached !== undefined) return cached;
      const response = await fetch(event.request);
      if (response.ok && new URL(event.request.url).origin === self.location.origin)
        await cache.put(event.request, response.clone());
      return response;
    }),
  );
});
