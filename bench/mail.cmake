# The mailbox: 100 mails in one notification shown; a 10-KB HTML mail body; new mails one by one at 10, 1,000 and
# 100,000 (flat per mail); the heap and textures of opening a mailbox of 1,000 mails against 10.
kv_bench(bench_mail MailBench.cpp)
target_link_libraries(bench_mail PRIVATE social bench_support)
target_compile_definitions(bench_mail PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
