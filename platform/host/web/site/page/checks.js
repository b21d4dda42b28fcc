// What the browser must be able to do to run the program.

// A module of one function that uses a SIMD instruction: (func (result v128) (i32x4.splat
// (i32.const 0))).
const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
  0, 10, 8, 1, 6, 0, 65, 0, 253, 17, 11]);

export function simdWorks() {
  try {
    return WebAssembly.validate(SIMD_PROBE);
  } catch (e) {
    return false;
  }
}

export function sharedMemoryWorks() {
  try {
    const memory = new WebAssembly.Memory({ initial: 1, maximum: 1, shared: true });
    return memory.buffer instanceof SharedArrayBuffer;
  } catch (e) {
    return false;
  }
}
