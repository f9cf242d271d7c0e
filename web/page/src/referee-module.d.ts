// The Emscripten build's JavaScript half; the bundler maps the name to the built file.
declare module "referee-module" {
  const createRefereeModule: (options: object) => Promise<unknown>;
  export default createRefereeModule;
}
