// The Emscripten builds' JavaScript halves; the bundler maps the names to the built files.
declare module "referee-module" {
  const createRefereeModule: (options: object) => Promise<unknown>;
  export default createRefereeModule;
}
declare module "referee-check-module" {
  const createCheckModule: (options: object) => Promise<unknown>;
  export default createCheckModule;
}
// A style sheet that a bundle brings with it, as its text.
declare module "*.css" {
  const text: string;
  export default text;
}
