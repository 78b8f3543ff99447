# cmake -DINPUT=<file> -DOUTPUT=<file> -P sha256_file.cmake
# Writes the SHA-256 of INPUT to OUTPUT as 64 hexadecimal digits: the digest
# the installer checks its payload against before writing it.
file(SHA256 "${INPUT}" digest)
file(WRITE "${OUTPUT}" "${digest}")
