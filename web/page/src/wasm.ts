// The calls of the page's WebAssembly modules, which are plain C functions: texts go in as
// NUL-terminated UTF-8 that the page allocates in the module's memory and frees after the call;
// the answer comes back as JSON text in the module's memory, valid until the next call:
//   {"value": V}                       the call ended well and gives V;
//   {"error": name, "message": words}  it ended with an error, which is thrown here as an Error
//                                      of that name ("OverflowError", "FloatError" or "Error")
//                                      with the desktop's words as its message.
// The module has caught and freed its C++ error before it answers, so no exception crosses the
// module's edge and nothing leaks.

// What the Emscripten glue gives of a module built without embind: its memory, malloc and free.
export interface ModuleMemory {
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
}

export interface Answer<T> {
  value?: T;
  error?: string;
  message?: string;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A press's inputs as one text, each as its length in UTF-8 bytes, a colon and its text ("2:12",
// a code as "1:2"): nothing a player typed can end one early.
export const inputsText = (inputs: (string | number)[]): string =>
  inputs.map((input) => `${encoder.encode(String(input)).length}:${input}`).join("");

// Calls call with each text in the module's memory, and frees them whatever happens.
export function withTexts<T>(module: ModuleMemory, texts: string[], call: (pointers: number[]) => T): T {
  const pointers: number[] = [];
  try {
    for (const text of texts) {
      const bytes = encoder.encode(text);
      const pointer = module._malloc(bytes.length + 1);
      if (pointer === 0) throw new Error("out of memory");
      pointers.push(pointer);
      // Read HEAPU8 after malloc: a memory that grew has a new buffer.
      module.HEAPU8.set(bytes, pointer);
      module.HEAPU8[pointer + bytes.length] = 0;
    }
    return call(pointers);
  } finally {
    for (const pointer of pointers) module._free(pointer);
  }
}

// The JSON text at pointer, as the module wrote it.
export function answerText(module: ModuleMemory, pointer: number): string {
  const heap = module.HEAPU8;
  return decoder.decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
}

// The answer's value, or its error thrown.
export function valueOf<T>(answer: Answer<T>): T {
  if (answer.error !== undefined) {
    const error = new Error(answer.message);
    error.name = answer.error;
    throw error;
  }
  return answer.value as T;
}

// The value of the answer at pointer, or its error thrown.
export function read<T>(module: ModuleMemory, pointer: number): T {
  return valueOf(JSON.parse(answerText(module, pointer)) as Answer<T>);
}
